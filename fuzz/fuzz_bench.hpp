#pragma once

#include "database/address_file.hpp"
#include "database/database.hpp"
#include "database/misc_file.hpp"
#include "database/name_file.hpp"
#include "dbkit/scratch_folder.hpp"
#include "platform/bytes.hpp"
#include "platform/file_handles.hpp"
#include "platform/fixed_text.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace fuzzing {

// The input holds a NAME file and one companion file: its first byte says how many bytes of
// NAME file follow (in quarter records), the rest is the companion file. The companion gets the
// NAME file's stamp so that the fuzzer reaches the reading behind the checks.
struct Input {
    platform::ByteSpan name;
    platform::ByteSpan companion;

    static Input split(const std::uint8_t* data, std::size_t size) {
        const platform::ByteSpan all(data, size);
        if (all.empty()) {
            return {};
        }
        const std::size_t nameLength = std::min<std::size_t>(all.size() - 1, all[0] * 25u);
        return {all.subspan(1, nameLength), all.subspan(1 + nameLength)};
    }
};

// One database, its files in a folder of its own; the folder is the first member, so it goes
// last, after the files are closed.
struct FuzzBench {
    FuzzBench() : db(files) {}

    // Writes `bytes` as a file and gives its stored name.
    platform::FixedText file(const std::string& name, platform::ByteSpan bytes) {
        const auto path = folder.path() / name;
        if (std::FILE* out = std::fopen(path.c_str(), "wb")) {
            std::fwrite(bytes.data(), 1, bytes.size(), out);
            std::fclose(out);
        }
        return platform::FixedText::of(path.string());
    }

    // The companion file, with the NAME file's stamp laid over its own where it fits.
    platform::FixedText companion(const std::string& name, platform::ByteSpan bytes,
                                  std::size_t stampOffset) {
        std::vector<std::uint8_t> copy(bytes.begin(), bytes.end());
        for (std::size_t i = 0; i < database::FileStampWidth; ++i) {
            platform::writeByte(copy, stampOffset + i, db.fileStamp[i]);
        }
        return file(name, copy);
    }

    // False, with nothing written, when there is no folder to write in.
    bool openName(platform::ByteSpan bytes) {
        files.closeAll();
        return !folder.path().empty() &&
               database::openNameFile(file("NAME.DAT", bytes), db).opened();
    }

    // Splits the input, opens its NAME file and writes its companion file; the companion's
    // stored name, or nothing when the NAME file did not open.
    std::optional<platform::FixedText> openWithCompanion(const std::uint8_t* data, std::size_t size,
                                                         const std::string& name,
                                                         std::size_t stampOffset) {
        const auto input = Input::split(data, size);
        if (!openName(input.name)) {
            return std::nullopt;
        }
        return companion(name, input.companion, stampOffset);
    }

    dbkit::ScratchFolder folder{"quorvine-fuzz"};
    platform::FileHandles files;
    database::Database db;
};

// Everything the program reads about the first individuals: their children, marriages,
// spouses, comments, places, occupation and residence.
inline void walkIndividuals(database::Database& db) {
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
    }
}

} // namespace fuzzing
