/*
 * Decides whether a command may write to a path, and splits the command lines of the commands that
 * write. The argument helpers build on one another: takeForce removes the force option,
 * takeWordsAndOption also takes one option with a value, and takeTwoWordsAndOption insists on two
 * words. The guards look either at the path (mayWrite, mayWriteInto) or at the content of the file
 * there (isKindOrMissing, mayWriteText, replacesOnlyItsKind). None of them changes a file. Most
 * refusals print their own line, but isKindOrMissing leaves that to its caller.
 */
#include "write_guard.hpp"

#include "plain_file.hpp"
#include "platform/record_file.hpp"
#include "platform/shown_text.hpp"

namespace qdb {
namespace {

// A link counts as there even when it leads nowhere: writing would replace what it names.
bool isThere(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// Follows links, so a link to a directory counts as one. An error gives false instead of an
// exception.
bool isDirectory(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

// Joins names as in a sentence: "A", "A and B", "A, B and C".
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

// The option may stand anywhere and may be repeated; the other words keep their order.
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

// Empty when a word starting with optionMark is not the option with its value. The force option is
// taken out beforehand, so it can never be mistaken for the value.
std::optional<WordsAndOption> takeWordsAndOption(Arguments args, std::string_view option,
                                                 std::string_view optionMark) {
    auto request = takeForce(args);
    const auto& words = request.words;
    WordsAndOption result;
    result.force = request.force;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // The option counts once and needs a word after it. As the last word, or a second time, it
        // falls through to the next test and is refused if it starts with the mark. The value
        // itself is not tested, so it may start with the mark.
        if (words[i] == option && i + 1 < words.size() && !result.optionValue) {
            result.optionValue = words[++i];
        } else if (words[i].starts_with(optionMark)) {
            return std::nullopt;
        } else {
            result.words.push_back(words[i]);
        }
    }
    return result;
}

std::optional<TwoWordArguments> takeTwoWordsAndOption(Arguments args, std::string_view option,
                                                      std::string_view optionMark) {
    // Moving out of the result below is fine, since taken is a local that is not used again.
    auto taken = takeWordsAndOption(args, option, optionMark);
    if (!taken || taken->words.size() != 2) {
        return std::nullopt;
    }
    return TwoWordArguments{std::move(taken->words[0]), std::move(taken->words[1]),
                            std::move(taken->optionValue), taken->force};
}

bool mayWrite(const std::filesystem::path& file, bool force, std::ostream& err) {
    // Comes before the force test, because --force does not allow a directory to be replaced.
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
    // Unreadable but present gives false, as its kind cannot be told; absent gives true.
    if (!platform::canRead(path)) {
        // A name that cannot even be looked at fails at the save, with its reason.
        std::error_code ec;
        return !std::filesystem::exists(path, ec);
    }
    platform::RecordFile file;
    if (!file.open(path, recordLength)) {
        return false;
    }
    // A file without records has no first record to ask, and counts as replaceable. The test has
    // to come first to keep read(1) from running on it.
    return file.recordCount() == 0 || isKind(file.read(1));
}

bool mayWriteText(const Command& command, const std::filesystem::path& file, bool force,
                  Streams io) {
    if (!plainFileOrMissing(file, io.err) || !mayWrite(file, force, io.err)) {
        return false;
    }
    // Text has no kind of its own to recognise, so a recognised database file is refused and
    // everything else may be replaced. --force does not change this.
    if (platform::canRead(file) && detectFileKind(file) != FileKind::Unknown) {
        (void)commandFailed(
            command, io, platform::shown(file) + " is a file of the database; it is not replaced");
        return false;
    }
    return true;
}

bool replacesOnlyItsKind(const std::filesystem::path& file, FileKind kind, std::ostream& err) {
    if (!platform::canRead(file)) {
        return true; // nothing there, or the save fails with its reason
    }
    const auto found = detectFileKind(file);
    // An unrecognised file passes as well: by this point mayWrite has asked for --force, and only
    // other database files need protecting here.
    if (found == kind || found == FileKind::Unknown) {
        return true;
    }
    err << "quorvine-db: " << platform::shown(file)
        << " is another file of the database; it is not replaced\n";
    return false;
}

// Checks all the names before anything is written, so that a set of files is not refused halfway
// through. A directory under one of the names ends the check at once, even with force.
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
            // Collected rather than reported one by one, so that a single message names every file
            // in the way.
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
