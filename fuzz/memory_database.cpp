#include "memory_database.hpp"

#include "database/address_file.hpp"
#include "database/married_surname.hpp"
#include "database/misc_file.hpp"
#include "database/name_file.hpp"

#include <algorithm>

namespace fuzzing {

CompanionInput CompanionInput::split(platform::ByteSpan all) {
    if (all.empty()) {
        return {};
    }
    const std::size_t nameLength = std::min(all.size() - 1, all[0] * NameBytesPerStep);
    return {all.subspan(1, nameLength), all.subspan(1 + nameLength)};
}

bool MemoryDatabase::openName(platform::ByteSpan bytes) {
    files.closeAll();
    // The open reads it under its own record length.
    files.name.openInMemory(bytes, 1);
    return database::openNameFile(storedName(), db).opened();
}

bool MemoryDatabase::openWithCompanion(platform::ByteSpan input, platform::RecordFile& handle,
                                       std::size_t stampOffset) {
    const auto parts = CompanionInput::split(input);
    if (!openName(parts.name)) {
        return false;
    }
    companion_.assign(parts.companion.begin(), parts.companion.end());
    for (std::size_t i = 0; i < database::FileStampWidth; ++i) {
        platform::writeByte(companion_, stampOffset + i, db.fileStamp[i]);
    }
    handle.openInMemory(companion_, 1);
    return true;
}

void walkIndividuals(database::Database& db) {
    constexpr std::int16_t MostWalked = 64;
    const auto last = std::min(db.individualCount, MostWalked);
    for (std::int16_t id = 1; id <= last; ++id) {
        database::forEachChild(db, id, [](std::int16_t, const database::IndividualRecord&) {});
        database::forEachMarriage(
            db, id, [&](std::int16_t, const database::MarriageRecord& m, std::int16_t spouse) {
                database::forEachCommentPiece(db, m.commentRec, [](const platform::FixedText&) {});
                database::readPlaces(db, m.placeRec);
                database::readIndividual(db, spouse);
            });
        const auto person = database::readIndividual(db, id);
        database::forEachCommentPiece(db, person.commentRec, [](const platform::FixedText&) {});
        database::readPlaces(db, person.placesRec);
        database::readOccupation(db, person.occupationRec);
        database::findLatestResidence(db, person, person.marriageRec);
        database::husbandsSurname(db, database::readIndividual(db, id), id);
    }
}

} // namespace fuzzing
