#pragma once

#include <filesystem>
#include <string_view>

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

std::string_view kindName(FileKind kind);

} // namespace qdb
