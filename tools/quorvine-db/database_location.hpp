#pragma once

#include "platform/fixed_text.hpp"
#include "session/session_block.hpp"

#include <filesystem>
#include <optional>
#include <string>

namespace qdb {

// Where a database's files are, found from a command's DB word: a session block (its file
// names, relative ones taken from the block's folder), a folder holding a SESSION.BLK (the
// same), or else a folder with the standard file names.
struct DatabaseLocation {
    std::filesystem::path folder;
    std::optional<session::SessionBlock> block;
    std::filesystem::path name;
    std::filesystem::path address;
    std::filesystem::path misc;
    std::filesystem::path index;
    std::filesystem::path work;
    std::filesystem::path options; // the option file beside the database

    // A path as the database opens take a stored name.
    static platform::FixedText stored(const std::filesystem::path& path) {
        return platform::FixedText::of(path.string());
    }
};

// Empty, with the reason in `error`, when DB names nothing or a block that cannot be read.
std::optional<DatabaseLocation> locateDatabase(const std::filesystem::path& db, std::string& error);

} // namespace qdb
