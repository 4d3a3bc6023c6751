#pragma once

#include "options/report_options.hpp"
#include "platform/decimal_digits.hpp"
#include "platform/fixed_text.hpp"
#include "platform/inline_text.hpp"
#include "report/column_layout.hpp"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace report {

struct ReportRun;

inline constexpr int ReportLineLength = 255;

// The one buffer every report line is built in: 255 characters, addressed by 1-based columns,
// and the column where its text ends (what is sent of it).
class ReportLine {
  public:
    using Characters = std::array<char, ReportLineLength>;

    void clear() {
        text_.fill(' ');
        end_ = 0;
    }
    // Replaces as many characters as `text` has from `column`, but no more than `width` and
    // never past character 255.
    void put(int column, std::string_view text, int width) {
        const int count = std::min(static_cast<int>(text.size()), width);
        // What falls before column 1 or after 255 is dropped; the rest is copied in one piece.
        const int first = std::max(column, 1);
        const int last = std::min(column + count - 1, ReportLineLength);
        if (first <= last) {
            platform::copyShortText(text_.data() + (first - 1), text.data() + (first - column),
                                    static_cast<std::size_t>(last - first + 1));
        }
    }
    void put(int column, std::string_view text) {
        put(column, text, static_cast<int>(text.size()));
    }
    // A text of fixed width N that `write` writes into the span it is given: straight into the
    // line where it fits whole, else made aside and put as far as it fits.
    template <std::size_t N, typename Write> void putWritten(int column, Write write) {
        if (column >= 1 && column - 1 + static_cast<int>(N) <= ReportLineLength) {
            write(std::span<char, N>(text_.data() + (column - 1), N));
        } else {
            platform::InlineText<N> aside;
            write(aside.chars());
            put(column, aside);
        }
    }
    // A formatted text of its fixed width: where it fits whole, copied as the short text of
    // that constant size it is, without a call.
    template <std::size_t N> void put(int column, const platform::InlineText<N>& text) {
        if (column >= 1 && column - 1 + static_cast<int>(N) <= ReportLineLength) {
            platform::copyShortText(text_.data() + (column - 1), text.view().data(), N);
        } else {
            put(column, text.view());
        }
    }
    void put(int column, char c) {
        if (column >= 1 && column <= ReportLineLength) {
            text_[static_cast<std::size_t>(column - 1)] = c;
        }
    }
    // `count` copies of c from `column`, within the line.
    void fill(int column, int count, char c) {
        const int first = std::max(column, 1);
        const int last = std::min(column + count - 1, ReportLineLength);
        if (first <= last) {
            std::fill_n(text_.begin() + (first - 1), last - first + 1, c);
        }
    }
    // n in decimal with a blank in front when it is not negative, right-aligned in `width`; a
    // longer text keeps only its last `width` characters.
    void putNumber(int column, int n, int width) {
        if (column >= 1 && width >= 1 && column - 1 + width <= ReportLineLength) {
            // Whole on the line, as every column is: the field blanked, then the number written
            // from its right end. The callers' widths are constants, so the blanks are a store
            // or two, not a fill up to where the digits start.
            char* const first = text_.data() + (column - 1);
            std::fill_n(first, width, ' ');
            platform::putNumberBefore(first + width, n, width);
            return;
        }
        putNumberCut(column, n, width);
    }

    int end() const { return end_; }
    void setEnd(int end) { end_ = end < 0 ? 0 : (end > ReportLineLength ? ReportLineLength : end); }
    // The characters that are sent: 1 to the text end.
    std::string_view text() const { return {text_.data(), static_cast<std::size_t>(end_)}; }
    const Characters& whole() const { return text_; }
    void restore(const Characters& whole, int end) {
        text_ = whole;
        setEnd(end);
    }
    // The 1-based position of the first run of `blanks` blanks at or after `from`; one past the
    // line when there is none.
    int findBlanks(int from, int blanks) const;

  private:
    // A number whose field runs off the line.
    void putNumberCut(int column, int n, int width);

    Characters text_ = blankLine();
    int end_ = 0;

    static Characters blankLine() {
        Characters blank;
        blank.fill(' ');
        return blank;
    }
};

// The main line's columns as buildLine fills them, worked out once a run from the layout and
// the options: where each starts, its width and what fills it, those filled on an own line and
// on a spouse's line, and where the line ends.
struct LinePlan {
    struct Column {
        void (*fill)(ReportRun& run, int column, int width);
        ColumnKind kind;
        int column;
        int width;
    };
    std::vector<Column> columns;
    std::vector<Column> ownLineFills;
    std::vector<Column> spouseLineFills;
    int end = 0;
};
LinePlan planLine(const ColumnLayout& layout, const options::ReportOptions& options);

// Run at the start of every line, own or spouse: the places of the line's record.
void startLine(ReportRun& run);
// Fills the line, blank as emit left it, from the run's line plan and sets its end after the
// last column.
void buildLine(ReportRun& run);
// The phone and address of the listed individual on a line of their own, emitted; nothing when
// no residence is found, and the line left as blank as it was.
void printAddressLine(ReportRun& run);

} // namespace report
