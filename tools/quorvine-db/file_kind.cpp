#include "file_kind.hpp"

#include "platform/session_block_file.hpp"
#include "startup/printer_setup_record.hpp"

#include <fstream>
#include <string>
#include <vector>

namespace qdb {
namespace {

namespace setup = startup::setup_record;

constexpr std::size_t PrefixLength = setup::Length * (setup::FirstSetupRecord + 9);
constexpr int RelationshipWorkVersion = 3;

std::string readPrefix(const std::filesystem::path& path, std::uintmax_t& size) {
    std::error_code ec;
    size = std::filesystem::file_size(path, ec);
    if (ec) {
        size = 0;
    }
    std::ifstream in(path, std::ios::binary);
    std::string prefix(PrefixLength, '\0');
    in.read(prefix.data(), static_cast<std::streamsize>(prefix.size()));
    prefix.resize(static_cast<std::size_t>(in.gcount()));
    return prefix;
}

// Records 1 and 2 of a setup table are free, so it is known by whole 80-byte records and
// at least one SETUP # that is filled in.
bool looksLikeSetupTable(const std::string& prefix, std::uintmax_t size) {
    if (size % setup::Length != 0) {
        return false;
    }
    for (std::size_t at = setup::Length * (setup::FirstSetupRecord - 1); at + 5 <= prefix.size();
         at += setup::Length) {
        if (prefix.compare(at, 5, "PRINT") == 0) {
            return true;
        }
    }
    return false;
}

bool isSessionBlock(const std::filesystem::path& path) {
    std::string error;
    return platform::readSessionBlockFile(path, error).has_value();
}

} // namespace

FileKind detectFileKind(const std::filesystem::path& path) {
    if (isSessionBlock(path)) {
        return FileKind::SessionBlock;
    }
    std::uintmax_t size = 0;
    const std::string prefix = readPrefix(path, size);
    if (prefix.empty()) {
        return FileKind::Unknown;
    }
    if (looksLikeSetupTable(prefix, size)) {
        return FileKind::SetupTable;
    }
    const int version = prefix.size() > 1 ? static_cast<unsigned char>(prefix[1]) : -1;
    switch (prefix[0]) {
    case 'N':
        return FileKind::Name;
    case 'A':
        return FileKind::Address;
    case 'M':
        return FileKind::Misc;
    case 'X':
        return FileKind::Index;
    case 'W':
        if (version == RelationshipWorkVersion) {
            return FileKind::RelationshipWork;
        }
        return FileKind::Unknown;
    default:
        return FileKind::Unknown;
    }
}

} // namespace qdb
