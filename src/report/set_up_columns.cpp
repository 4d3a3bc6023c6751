/*
 * Turns the options and, for an INDEXed list, the index's key columns into the layout of the main
 * line: its columns in order, their widths and gaps, and the heading above them. setUpColumns runs
 * the three steps in the order they depend on each other: choosing may switch options on and takes
 * the widths from the result, fitting changes the gaps, and the heading adds up those final gaps.
 * The steps share the caller's layout and options, and a refused fit ends the work before the
 * heading.
 */
#include "report/set_up_columns.hpp"

#include "report/column_table.hpp"
#include "report/report_line.hpp"

#include <algorithm>
#include <string>

namespace report {
namespace {

// The INDEX key codes by what they sort on.
namespace key {
inline constexpr int Name = 1;
inline constexpr int Surname = 2;
inline constexpr int Birth = 3;
inline constexpr int BirthYear = 4;
inline constexpr int Marriage = 5;
inline constexpr int Death = 6;
inline constexpr int Sex = 7;
} // namespace key

// Gaps are added to a count that starts at 0, so a first gap of 1 puts the first column in column
// 1 with no blank before it, while a later gap of 2 leaves two blanks.
constexpr int FirstGap = 1;
constexpr int Gap = 2;

struct Chooser {
    ColumnLayout& layout;

    void add(ColumnKind kind) {
        layout.columns.push_back({kind, layout.columns.empty() ? FirstGap : Gap});
    }
    // A column that a key already brought to the front keeps that place when its option asks for
    // it again.
    void addOnce(ColumnKind kind) {
        if (!layout.has(kind)) {
            add(kind);
        }
    }
};

void addKeyColumn(Chooser& chooser, options::ReportOptions& o, int code) {
    const auto& layout = chooser.layout;
    switch (code) {
    case key::Name:
    case key::Surname:
        chooser.addOnce(ColumnKind::Name);
        break;
    case key::Birth:
    case key::BirthYear:
        // Both birth keys lead here and Age follows Born at once, so one test guards the pair: an
        // index on Birth and then BirthYear adds them once.
        if (!layout.has(ColumnKind::Born)) {
            o.PBDT = true;
            chooser.add(ColumnKind::Born);
            if (o.PAGE) {
                chooser.add(ColumnKind::Age);
            }
        }
        break;
    case key::Marriage:
        if (!layout.has(ColumnKind::Married)) {
            o.PMDT = true;
            chooser.add(ColumnKind::Married);
            if (o.PAGE) {
                chooser.add(ColumnKind::MarriedYears);
            }
        }
        break;
    case key::Death:
        o.PDDT = true;
        chooser.addOnce(ColumnKind::Died);
        break;
    case key::Sex:
        o.PSEX = true;
        chooser.addOnce(ColumnKind::Sex);
        break;
    default:
        break; // the end of a key list brings no column
    }
}

} // namespace

ColumnLayout chooseColumns(options::ReportOptions& o, ListOrder order,
                           const database::IndexState& index) {
    ColumnLayout layout;
    Chooser chooser{layout};
    // Only an INDEXed list brings its key columns to the front; an ID sequence has none.
    if (order == ListOrder::IndexedList) {
        for (int i = 1; i <= index.keyColumns && i <= index.keyCount; ++i) {
            addKeyColumn(chooser, o, index.keyCode(i));
        }
    }
    const bool bornPlaced = layout.has(ColumnKind::Born);
    if (o.PRID) {
        chooser.add(ColumnKind::Rid);
    }
    if (o.PPID) {
        chooser.add(ColumnKind::Parents);
    }
    if (o.PRID && ((o.PPID && o.PMDT) || o.PSPN)) {
        chooser.add(ColumnKind::SpouseId);
    }
    if (o.PREL) {
        chooser.add(ColumnKind::Relation);
    }
    chooser.addOnce(ColumnKind::Name);
    if (o.PSND) {
        chooser.add(ColumnKind::Soundex);
    }
    if (o.PSEX) {
        chooser.addOnce(ColumnKind::Sex);
    }
    if (o.POCC) {
        chooser.add(ColumnKind::Occupation);
    }
    if (o.PNCH) {
        chooser.add(ColumnKind::Children);
    }
    // A Born column from a key has already brought Age behind it. Otherwise Age is added here, and
    // so stands before Born.
    if (!bornPlaced && o.PAGE) {
        chooser.add(ColumnKind::Age);
    }
    if (o.PBDT) {
        chooser.addOnce(ColumnKind::Born);
    }
    if (o.PMDT && !layout.has(ColumnKind::Married)) {
        chooser.add(ColumnKind::Married);
        if (o.PAGE) {
            chooser.add(ColumnKind::MarriedYears);
        }
    }
    if (o.PDDT) {
        chooser.addOnce(ColumnKind::Died);
    }
    if (o.PPLN) {
        if (o.PBDT) {
            chooser.add(ColumnKind::BirthPlace);
        }
        if (o.PMDT) {
            chooser.add(ColumnKind::MarriagePlace);
        }
        if (o.PDDT) {
            chooser.add(ColumnKind::DeathPlace);
        }
    }
    if (o.PRES) {
        chooser.add(ColumnKind::PhoneAddress);
    }

    // Done last because the widths depend on the options, which the key columns may have changed
    // above.
    for (const auto& spec : ColumnTable) {
        layout.widthOf(spec.kind) = columnWidth(spec.kind, o);
    }
    return layout;
}

ColumnFit fitColumnsToPage(const options::ReportOptions& o, ColumnLayout& layout,
                           WidePage widePage) {
    int lineWidth = 0;
    for (const auto& column : layout.columns) {
        lineWidth += column.gap + layout.widthOf(column.kind);
    }
    // No line is wider than the report line: a wider page would spread the columns past its end,
    // or keep the phone and address on a line that cannot hold them, and drop them.
    const int page = o.PW - o.IMG - o.OMG;
    int available = std::min(page, ReportLineLength);
    while (available < lineWidth) {
        // The phone and address are always the last column when there is one.
        if (!layout.addressOnOwnLine && !layout.columns.empty() &&
            layout.columns.back().kind == ColumnKind::PhoneAddress) {
            // The column stays last in the list but no longer counts in the line: with a gap of 2
            // and a width of 40 the line gets 42 shorter, and the loop tests it again. The gap is
            // set anew in buildHeadingLine.
            auto& address = layout.columns.back();
            lineWidth -= address.gap + layout.widthOf(ColumnKind::PhoneAddress);
            address.gap = 0;
            layout.addressOnOwnLine = true;
            continue;
        }
        // For example, a page of 300 and a line of 280: only the 255 of the report line is
        // exceeded, so the width becomes 280 without regard to widePage.
        if (page >= lineWidth) {
            // The page is wide enough; only the report line is not: nothing to ask.
            available = lineWidth;
            break;
        }
        if (widePage == WidePage::Refuse) {
            return {false, o.PW, o.IMG + lineWidth + o.OMG};
        }
        available = lineWidth;
    }
    const int spare = available - lineWidth;
    const int gaps = layout.mainLineCount() - 1;
    // The first column's gap stays as it is, and the remainder goes to the leftmost gaps: 11 spare
    // over 4 gaps gives each 2 and the first three one more, 3 + 3 + 3 + 2.
    if (spare > 0 && gaps >= 1) {
        const int each = spare / gaps;
        const int rest = spare - each * gaps;
        for (int i = 1; i <= gaps; ++i) {
            layout.columns[static_cast<std::size_t>(i)].gap += each + (i <= rest ? 1 : 0);
        }
    }
    layout.lineWidth = available;
    return {};
}

void buildHeadingLine(const options::ReportOptions& o, ColumnLayout& layout) {
    std::string line(HeadingLineLength, ' ');
    // After each column this is the next free column: a gap of 1 and a width of 5 fill columns 1
    // to 5 and leave 6, and a gap of 2 then starts the next column at 8.
    int column = 0;
    for (int i = 0; i < layout.mainLineCount(); ++i) {
        const auto& position = layout.columns[static_cast<std::size_t>(i)];
        column += position.gap;
        if (position.kind == ColumnKind::Name) {
            layout.nameColumnStart = column;
        }
        const int width = layout.widthOf(position.kind);
        const auto header = columnSpec(position.kind)
                                .heading.substr(0, static_cast<std::size_t>(width > 0 ? width : 0));
        // Written from its 1-based column, never past the end of the line.
        for (std::size_t c = 0; c < header.size(); ++c) {
            const long at = column - 1 + static_cast<long>(c);
            if (at >= 0 && at < HeadingLineLength) {
                line[static_cast<std::size_t>(at)] = header[c];
            }
        }
        column += width;
    }
    layout.headingLine = line;
    layout.headingLength = column;
    if (layout.addressOnOwnLine) {
        // The name's start is known by now, since chooseColumns always places Name. With the name
        // at column 13 the address starts at 15, or at 13 when BBT holds.
        layout.addressIndent = layout.nameColumnStart + (o.BBT ? 0 : 2);
        layout.columns.back().gap = layout.addressIndent;
    }
}

ColumnFit setUpColumns(options::ReportOptions& options, ListOrder order,
                       const database::IndexState& index, WidePage widePage, ColumnLayout& layout) {
    layout = chooseColumns(options, order, index);
    const auto fit = fitColumnsToPage(options, layout, widePage);
    if (fit.fitted) {
        buildHeadingLine(options, layout);
    }
    return fit;
}

} // namespace report
