#include "plain_file.hpp"

namespace qdb {

bool plainFileOrMissing(const std::filesystem::path& path, std::ostream& err) {
    std::error_code ec;
    if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec)) {
        err << "quorvine-db: " << path.string() << " is not a plain file\n";
        return false;
    }
    return true;
}

} // namespace qdb
