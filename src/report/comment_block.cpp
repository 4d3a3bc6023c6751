/*
 * Prints the comment lists that belong to a report line, broken to fit the room right of the name
 * column's start. printCommentBlock picks the lists and the margin, printList feeds a list's
 * records to a CommentBreaker, and finished lines come back through its callback to be emitted.
 * The breaker gathers records in a blank-padded text of fixed length, where fillPos_ tells where
 * the next record goes and braceOpen_ that a bracketed part is still unclosed. Braces are handled
 * before lines are broken, and finish must follow the last record.
 */
#include "report/comment_block.hpp"

#include "database/misc_file.hpp"
#include "platform/inline_text.hpp"
#include "report/run_state.hpp"

#include <algorithm>

namespace report {
namespace {

// Room for the longest line, two for a pending brace and one more record, with blanks after.
constexpr std::size_t TextRoom = 512;
constexpr int RecordWidth = database::misc_layout::comment::CommentWidth;
constexpr int EndOfText = 3; // three blanks end a record's text

// 1-based positions into the working text.
char at(const std::string& text, int position) {
    return position >= 1 && position <= static_cast<int>(text.size())
               ? text[static_cast<std::size_t>(position - 1)]
               : ' ';
}

int findIn(const std::string& text, std::string_view what, int from) {
    // A `from` below 1 searches from the start: fillPos_ drops to 0 when a pending brace has moved
    // up to position 1.
    const auto found = text.find(what, static_cast<std::size_t>(std::max(from, 1) - 1));
    return found == std::string::npos ? 0 : static_cast<int>(found) + 1;
}

// What falls after the text's end is dropped; the rest is copied in one piece.
void place(std::string& text, int position, std::string_view part) {
    if (position < 1 || static_cast<std::size_t>(position - 1) >= text.size()) {
        return;
    }
    const auto to = static_cast<std::size_t>(position - 1);
    platform::copyShortText(text.data() + to, part.data(), std::min(part.size(), text.size() - to));
}

// Takes `count` characters out from `position` on; what follows moves up, blanks fill the end.
void remove(std::string& text, int position, int count) {
    // `position` must be from 1 to one past the text. The length stays the same, so the blanks
    // that end the text remain.
    const auto from = static_cast<std::size_t>(position - 1);
    const auto n = std::min(static_cast<std::size_t>(std::max(count, 0)), text.size() - from);
    text.erase(from, n);
    text.append(n, ' ');
}

} // namespace

CommentBreaker::CommentBreaker(int width, options::BracketedComments brackets, LineOut out)
    : width_(std::max(width, 1)), brackets_(brackets), out_(std::move(out)), text_(TextRoom, ' ') {}

void CommentBreaker::add(std::string_view record) {
    // With a brace pending, fillPos_ stands two before the place after it: for a brace at 6 it is
    // 5, and the record goes to 7.
    place(text_, fillPos_ + (braceOpen_ ? 2 : 0), record.substr(0, RecordWidth));
    bool skipBreaking = false;
    handleBraces(skipBreaking);
    if (!skipBreaking) {
        breakLines(record);
    }
}

void CommentBreaker::handleBraces(bool& skipBreaking) {
    switch (brackets_) {
    case options::BracketedComments::AsStored:
        return;
    case options::BracketedComments::BracesBlanked:
        std::replace(text_.begin(), text_.end(), '{', ' ');
        std::replace(text_.begin(), text_.end(), '}', ' ');
        return;
    case options::BracketedComments::Removed:
        break;
    }
    for (;;) {
        const int open = findIn(text_, "{", 1);
        if (open == 0) {
            braceOpen_ = false;
            return;
        }
        const int close = findIn(text_, "}", open + 1);
        if (close == 0) {
            // Everything after an unclosed brace is hidden until its "}" comes.
            place(text_, open + 1, std::string(RecordWidth, ' '));
            braceOpen_ = true;
            // A brace at the very front leaves nothing to show yet, so fillPos_ stays as it is for
            // the next record.
            skipBreaking = open == 1;
            return;
        }
        int end = close + 1;
        while (end <= static_cast<int>(text_.size()) && at(text_, end) == ' ') {
            ++end;
        }
        // The opening brace becomes a blank to keep the words around it apart: "a{b} c" turns into
        // "a c". At the front no blank is wanted.
        if (open > 1) {
            text_[static_cast<std::size_t>(open - 1)] = ' ';
            remove(text_, open + 1, end - open - 1);
        } else {
            remove(text_, open, end - open);
        }
    }
}

void CommentBreaker::breakLines(std::string_view record) {
    const bool lastBlank = record.size() >= RecordWidth && record[RecordWidth - 1] == ' ';
    for (;;) {
        // A break beyond the width waits until the text before it has been cut; emitFront resets
        // fillPos_ to 1, so it is then found again.
        const int backslash = findIn(text_, "\\", fillPos_);
        if (backslash != 0 && backslash <= width_) {
            emitFront(backslash - 1, 1);
            continue;
        }
        fillPos_ = findIn(text_, std::string(EndOfText, ' '), fillPos_) - (braceOpen_ ? 2 : 0);
        if (fillPos_ < 2) {
            return;
        }
        // A record ending in a blank ended a word, so one blank is kept before the next record;
        // otherwise a word split over two records joins up again.
        if (lastBlank && !braceOpen_) {
            ++fillPos_;
        }
        if (fillPos_ <= width_) {
            return;
        }
        // At width 10, "Born in Paris" is cut at 8, giving "Born in " and leaving "Paris". Without
        // a blank or comma, the full width is taken.
        int cut = width_;
        while (cut >= 1 && at(text_, cut) != ' ' && at(text_, cut) != ',') {
            --cut;
        }
        emitFront(cut >= 1 ? cut : width_, 0);
    }
}

// Hands on characters 1 to `length`, then takes them out with the `dropped` characters after
// them (a forced break's "\") and one blank that follows.
void CommentBreaker::emitFront(int length, int dropped) {
    // The view points into text_, which is shifted next, so the callback must use it before it
    // returns.
    out_(std::string_view(text_).substr(0, static_cast<std::size_t>(length)));
    remove(text_, 1, length + dropped);
    if (at(text_, 1) == ' ') {
        remove(text_, 1, 1);
    }
    fillPos_ = 1;
}

void CommentBreaker::finish() {
    // Sends the blank at fillPos_ too; with a brace still open, this stops short of it, so the
    // hidden part stays out.
    if (fillPos_ > 1) {
        out_(std::string_view(text_).substr(0, static_cast<std::size_t>(fillPos_)));
    }
}

namespace {

void printList(ReportRun& run, std::int16_t first, int commentStart, int commentWidth) {
    CommentBreaker breaker(commentWidth, run.options.PBKT, [&](std::string_view text) {
        run.line.put(commentStart, text);
        run.line.setEnd(commentStart + static_cast<int>(text.size()));
        run.emit(LineKind::Comment);
    });
    database::forEachCommentText(run.db, first, [&](std::string_view piece) {
        if (run.stopped()) {
            return false; // nothing more would be sent
        }
        breaker.add(piece);
        return true;
    });
    if (!run.stopped()) {
        breaker.finish();
    }
}

} // namespace

void printCommentBlock(ReportRun& run) {
    const auto& o = run.options;
    // With the name at 10 and BBT unset, comments start at 12, or at 15 on a spouse line.
    const int commentStart =
        run.layout.nameColumnStart + (o.BBT ? 0 : 2) + (run.onSpouseLine ? 3 : 0);
    const int commentWidth = std::min(run.layout.lineWidth - commentStart, LongestCommentLine);
    const auto& marks = run.selection.table;
    const auto ownMark = [&](std::int16_t id) {
        return id >= 0 && static_cast<std::size_t>(id) < marks.size()
                   ? marks[static_cast<std::size_t>(id)]
                   : 0;
    };
    if (const auto comments = run.facts().commentRec();
        comments != 0 && !(run.onSpouseLine && ownMark(run.lineId) != 0)) {
        printList(run, comments, commentStart, commentWidth);
    }
    if (run.onSpouseLine && run.marriage.marriageCommentRec > 0) {
        printList(run, run.marriage.marriageCommentRec, commentStart, commentWidth);
        // Cleared so that another call with the same marriage data does not print the list again.
        run.marriage.marriageCommentRec = 0;
    }
}

} // namespace report
