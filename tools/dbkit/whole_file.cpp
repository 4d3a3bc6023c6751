/*
 * Reads a file into a string by opening it at its end to learn the size and then filling a buffer
 * of that size.
 */
#include "dbkit/whole_file.hpp"

#include "platform/shown_text.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

namespace dbkit {

std::optional<std::string> readWholeFile(const std::filesystem::path& path, std::string& error) {
    const auto failed = [&] {
        error = "cannot read " + platform::shown(path) + ": " + std::strerror(errno);
        return std::nullopt;
    };
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        return failed();
    }
    std::string bytes(static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0)), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // An empty file passes and gives an empty string; a file that became shorter after it was
    // measured counts as unreadable.
    if (in.bad() || in.gcount() != static_cast<std::streamsize>(bytes.size())) {
        return failed();
    }
    return bytes;
}

} // namespace dbkit
