#pragma once

#include <filesystem>

namespace qdb {

enum class FileKind {
    SessionBlock,
    SetupTable,
    Name,
    Address,
    Misc,
    Index,
    RelationshipWork,
    SelectWork,
    OptionFile,
    Unknown,
};

// Tells the kind of a file from its content alone, whatever it is called.
FileKind detectFileKind(const std::filesystem::path& path);

} // namespace qdb
