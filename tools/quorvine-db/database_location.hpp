#pragma once

#include "session/session_block.hpp"

#include <filesystem>
#include <optional>
#include <string>

namespace qdb {

// The database a command works on, from the one word that names it: a session block file, or
// a folder with its SESSION.BLK, or a folder without one, which then holds the files under the
// standard names. The block's file names stand for files in the block's folder (the program
// looks them up in its working folder, where the block is as a rule), so each relative one is
// made a path in that folder; nothing else of the block changes.
struct DatabaseLocation {
    std::filesystem::path folder;
    session::SessionBlock block;

    // A data file's path, as the block now names it.
    std::filesystem::path file(int entry) const;
};

// Why a data file's path can lead to no file: it holds a control character, which no file
// name of the suite may; empty when it can.
std::string whyNoFileName(const std::filesystem::path& path);

// Empty, with `error` set to one line, when the word names nothing, a file that is no usable
// session block, or something that is neither a file nor a folder.
std::optional<DatabaseLocation> locateDatabase(const std::filesystem::path& given,
                                               std::string& error);

} // namespace qdb
