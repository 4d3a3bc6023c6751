#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace testing_support {

// The whole file at `path`, byte for byte; empty when it is not there or cannot be read.
inline std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The same bytes as numbers, to compare with what a writer made.
inline std::vector<std::uint8_t> fileBytes(const std::filesystem::path& path) {
    const auto text = fileText(path);
    return {text.begin(), text.end()};
}

} // namespace testing_support
