#include "file_kind.hpp"

#include "database/address_record.hpp"
#include "database/index_header.hpp"
#include "database/misc_layout.hpp"
#include "database/name_record.hpp"
#include "database/work_records.hpp"
#include "options/option_file.hpp"
#include "selection/select_work_file.hpp"
#include "session/session_block_file.hpp"
#include "startup/printer_setup_record.hpp"

#include <fstream>
#include <optional>
#include <string>
#include <string_view>

namespace qdb {
namespace {

namespace setup = startup::setup_record;

constexpr std::size_t MaxSetups = 9;
constexpr std::size_t FirstSetupAt = setup::Length * (setup::FirstSetupRecord - 1);
// Records 1 and 2, then SETUP # 1 to 9.
constexpr std::size_t WholeTableLength = FirstSetupAt + setup::Length * MaxSetups;

std::string readPrefix(const std::filesystem::path& path, std::uintmax_t& size) {
    std::error_code ec;
    size = std::filesystem::file_size(path, ec);
    if (ec) {
        size = 0;
    }
    std::ifstream in(path, std::ios::binary);
    std::string prefix(WholeTableLength, '\0');
    in.read(prefix.data(), static_cast<std::streamsize>(prefix.size()));
    prefix.resize(static_cast<std::size_t>(in.gcount()));
    return prefix;
}

// The family files are known by the type letter their header starts with, and a work file
// also by its version. A file headed by a family letter is never taken for anything else, so
// that text in its records cannot make it look like another kind.
std::optional<FileKind> familyKind(const std::string& prefix) {
    namespace work = database::work_layout;
    switch (prefix[0]) {
    case database::name_layout::FileType:
        return FileKind::Name;
    case database::address_layout::FileType:
        return FileKind::Address;
    case database::misc_layout::FileType:
        return FileKind::Misc;
    case database::index_layout::FileType:
        return FileKind::Index;
    case work::FileType: {
        // Both work files start with "W"; their versions tell them apart.
        static_assert(work::FileType == selection::select_layout::FileType &&
                      work::header::FileVersionAt ==
                          selection::select_layout::header::FileVersionAt);
        const auto version = prefix.size() > work::header::FileVersionAt
                                 ? static_cast<std::uint8_t>(prefix[work::header::FileVersionAt])
                                 : 0;
        if (version == work::FileVersion) {
            return FileKind::RelationshipWork;
        }
        return version == selection::select_layout::FileVersion ? FileKind::SelectWork
                                                                : FileKind::Unknown;
    }
    default:
        return std::nullopt;
    }
}

bool anySetupFilledIn(const std::string& prefix) {
    for (std::size_t at = FirstSetupAt; at + 5 <= prefix.size(); at += setup::Length) {
        if (prefix.compare(at, 5, "PRINT") == 0) {
            return true;
        }
    }
    return false;
}

// An entry never filled in holds only fill: zeros, blanks or end markers.
bool setupsAreEmpty(const std::string& prefix) {
    return prefix.find_first_not_of(std::string_view("\0 \xFF", 3), FirstSetupAt) ==
           std::string::npos;
}

// Records 1 and 2 of a setup table are free, so a table is known by a SETUP # that is filled
// in, or, when none is, by SETUP # records that hold nothing; its last record may be cut
// short. Its dump says what is wrong.
bool looksLikeSetupTable(const std::string& prefix, std::uintmax_t size) {
    if (size <= FirstSetupAt) {
        return false;
    }
    return anySetupFilledIn(prefix) || (size <= WholeTableLength && setupsAreEmpty(prefix));
}

bool isSessionBlock(const std::filesystem::path& path) {
    std::string error;
    return session::readSessionBlockFile(path, error).has_value();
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
    if (prefix.starts_with(options::option_file_layout::header::Signature)) {
        return FileKind::OptionFile;
    }
    if (const auto family = familyKind(prefix)) {
        return *family;
    }
    return looksLikeSetupTable(prefix, size) ? FileKind::SetupTable : FileKind::Unknown;
}

} // namespace qdb
