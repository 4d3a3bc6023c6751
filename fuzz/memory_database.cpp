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

namespace {

// A damaged chain runs until its walk's budget, as long as its file; a walk at every step of
// another would take the square of it. The walks inside the marriage walk visit only a few
// steps, which reach every kind of record they link to.
constexpr int MostNestedSteps = 8;

template <typename Visit> auto firstSteps(Visit visit) {
    return [visit, left = MostNestedSteps](auto&&... step) mutable {
        visit(step...);
        return --left > 0;
    };
}

} // namespace

void walkIndividuals(database::Database& db) {
    constexpr std::int16_t MostWalked = 8;
    const auto last = std::min(db.individualCount, MostWalked);
    // A file that is not open reads as empty records: no use walking its links.
    const bool misc = db.files.misc.isOpen();
    for (std::int16_t id = 1; id <= last; ++id) {
        database::forEachChild(db, id, [](std::int16_t, const database::IndividualRecord&) {});
        if (misc) {
            database::forEachMarriage(
                db, id,
                firstSteps([&](std::int16_t, const database::MarriageRecord& m,
                               std::int16_t spouse) {
                    database::forEachCommentPiece(db, m.commentRec,
                                                  firstSteps([](const platform::FixedText&) {}));
                    database::readPlaces(db, m.placeRec);
                    database::readIndividual(db, spouse);
                }));
        }
        const auto person = database::readIndividual(db, id);
        if (misc) {
            database::forEachCommentPiece(db, person.commentRec, [](const platform::FixedText&) {});
            database::readPlaces(db, person.placesRec);
            database::readOccupation(db, person.occupationRec);
            database::husbandsSurname(db, person, id);
        }
        if (db.files.address.isOpen()) {
            database::findLatestResidence(db, person, person.marriageRec);
        }
    }
}

} // namespace fuzzing
