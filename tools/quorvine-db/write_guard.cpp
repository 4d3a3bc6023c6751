#include "write_guard.hpp"

#include "platform/record_file.hpp"
#include "platform/shown_text.hpp"

namespace qdb {
namespace {

// A link counts as there even when it leads nowhere: writing would replace what it names.
bool isThere(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

bool isDirectory(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

std::string listed(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) {
            text += i + 1 == names.size() ? " and " : ", ";
        }
        text += names[i];
    }
    return text;
}

} // namespace

WriteArguments takeForce(Arguments args) {
    WriteArguments result;
    for (const auto& word : args) {
        if (word == ForceOption) {
            result.force = true;
        } else {
            result.words.push_back(word);
        }
    }
    return result;
}

std::optional<TwoWordArguments> takeTwoWordsAndOption(Arguments args, std::string_view option,
                                                      std::string_view optionMark) {
    const auto request = takeForce(args);
    const auto& words = request.words;
    TwoWordArguments result;
    result.force = request.force;
    std::vector<std::string> plain;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i] == option && i + 1 < words.size() && !result.optionValue) {
            result.optionValue = words[++i];
        } else if (words[i].starts_with(optionMark) || plain.size() == 2) {
            return std::nullopt;
        } else {
            plain.push_back(words[i]);
        }
    }
    if (plain.size() != 2) {
        return std::nullopt;
    }
    result.first = plain[0];
    result.second = plain[1];
    return result;
}

bool mayWrite(const std::filesystem::path& file, bool force, std::ostream& err) {
    if (isDirectory(file)) {
        err << "quorvine-db: " << platform::shown(file) << " is a directory\n";
        return false;
    }
    if (isThere(file) && !force) {
        err << "quorvine-db: " << platform::shown(file) << " exists; give " << ForceOption
            << " to replace it\n";
        return false;
    }
    return true;
}

bool isKindOrMissing(const std::filesystem::path& path, int recordLength,
                     bool (*isKind)(platform::ByteSpan firstRecord)) {
    if (!platform::canRead(path)) {
        std::error_code ec;
        return !std::filesystem::exists(path, ec) && !ec;
    }
    platform::RecordFile file;
    if (!file.open(path, recordLength)) {
        return false;
    }
    return file.recordCount() == 0 || isKind(file.read(1));
}

bool mayWriteInto(const std::filesystem::path& folder, std::span<const std::string> names,
                  bool force, std::ostream& err) {
    std::vector<std::string> existing;
    for (const auto& name : names) {
        const auto file = folder / name;
        if (isDirectory(file)) {
            err << "quorvine-db: " << platform::shown(file) << " is a directory\n";
            return false;
        }
        if (isThere(file)) {
            existing.push_back(name);
        }
    }
    if (existing.empty() || force) {
        return true;
    }
    err << "quorvine-db: " << platform::shown(folder) << " already holds " << listed(existing)
        << "; give " << ForceOption << " to replace " << (existing.size() == 1 ? "it" : "them")
        << '\n';
    return false;
}

} // namespace qdb
