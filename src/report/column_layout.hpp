#pragma once

#include "platform/fixed_text.hpp"
#include "report/column_kind.hpp"

#include <array>
#include <vector>

namespace report {

inline constexpr int HeadingLineLength = 255;

struct ReportColumn {
    ColumnKind kind;
    // Blanks before the column; for the phone and address moved to a line of their own, the
    // column that line starts at.
    int gap;
};

// The columns of one report run, left to right, with their widths and gaps, the width of a
// line and the heading line that tops every page. Rebuilt at every run.
struct ColumnLayout {
    std::vector<ReportColumn> columns;
    std::array<int, ColumnKindCount> widths{};
    int lineWidth = 0;
    int nameColumnStart = 0; // 1-based
    bool addressOnOwnLine = false;
    int addressIndent = 0;
    platform::FixedText headingLine{HeadingLineLength};
    int headingLength = 0; // the column just after the last heading

    int count() const { return static_cast<int>(columns.size()); }
    // The columns of the main line: all but a phone and address moved to a line of their own.
    int mainLineCount() const { return count() - (addressOnOwnLine ? 1 : 0); }
    int widthOf(ColumnKind kind) const {
        return widths[static_cast<std::size_t>(static_cast<int>(kind) - 1)];
    }
    int& widthOf(ColumnKind kind) {
        return widths[static_cast<std::size_t>(static_cast<int>(kind) - 1)];
    }
    bool has(ColumnKind kind) const {
        for (const auto& column : columns) {
            if (column.kind == kind) {
                return true;
            }
        }
        return false;
    }
};

} // namespace report
