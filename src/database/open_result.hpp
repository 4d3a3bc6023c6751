#pragma once

#include "platform/fixed_text.hpp"

#include <string>
#include <string_view>
#include <utility>

namespace database {

// Some open messages clear the status line once their key is pressed; others leave the
// message standing for the caller to replace.
enum class AfterKey { ClearStatus, KeepStatus };

enum class OpenOutcome {
    Opened,
    Unreadable,      // missing, unreadable, or a file error before the checks were made
    Invalid,         // not a file of its kind
    Unmatched,       // its stamp is not the open NAME file's
    IncompleteIndex, // the INDEX file lists fewer entries than the NAME file has individuals
};

// What an open found, for the interactive layer to show (show_open_result.hpp) and for the
// tool to print. A failure carries its status-line message and column and what happens to the
// status line after its key; the incomplete INDEX file carries the question to ask.
struct [[nodiscard]] OpenResult {
    OpenOutcome outcome = OpenOutcome::Opened;
    std::string message;
    int column = 0;
    AfterKey after = AfterKey::KeepStatus;
    // The same in plain words for a reader without the screen: the system's reason when the
    // file could not be read, else what is wrong with it.
    std::string reason;

    bool opened() const { return outcome == OpenOutcome::Opened; }
    explicit operator bool() const { return opened(); }
    bool mustAsk() const { return outcome == OpenOutcome::IncompleteIndex; }

    static OpenResult success() { return {}; }
    static OpenResult failure(OpenOutcome outcome, int column, std::string message, AfterKey after,
                              std::string reason) {
        return {outcome, std::move(message), column, after, std::move(reason)};
    }
};

// The plain words of every stamp mismatch.
inline constexpr const char* UnmatchedReason = "its stamp differs from the NAME file's";

// The "cannot open" message names the file as stored, blanks and all.
inline std::string unableToOpen(std::string_view lead, const platform::FixedText& storedName) {
    return std::string(lead) + storedName.str() + "...";
}

} // namespace database
