/*
 * Writes report rows as one HTML page holding a single table. Starting the page fixes the columns
 * and writes the head, title and headings; each row then adds a person's line and, if there are
 * any, a line of comments; finishing closes the tags. What a column shows comes from a constant
 * table of small functions that append to the page's text, mixing the report's own text, which is
 * in code page 437, with values taken from the set. The two kinds of text go through different
 * escaping functions, which must not be swapped.
 */
#include "export/html_export.hpp"

#include "database/name_record.hpp"
#include "export/html_text.hpp"
#include "export/shown_values.hpp"

#include <algorithm>
#include <array>

namespace exports {
namespace {

using database::Qualified;
using database::qualifierMark;
using report::ColumnKind;

// What a column function may read for one row. It holds references and lives only during row();
// marriage is null for a person without one.
struct Cell {
    const HtmlSource& source;
    const ExportPerson& p;
    const ExportMarriage* marriage;
    const ReportRow& row;
    // The report's text of the column, in code page 437.
    std::string_view reportText(ColumnKind kind) const { return row.text(kind); }
};

// A link to the row of `id` when it is on the page, its bare ID when it may be shown, and the
// qualifier mark after it. False when nothing was written.
bool idCell(const Cell& c, std::string& html, std::int16_t id, char mark = ' ') {
    const auto& set = c.source.set;
    // The link target is "i" and the ID, the same id that row() gives its table row, so person 42
    // is reached by #i42.
    if (set.person(id) != nullptr) {
        html += "<a href=\"#i";
        appendNumber(html, id);
        html += "\">";
        appendNumber(html, id);
        html += "</a>";
    } else if (set.linkable(id)) {
        appendNumber(html, id);
    } else {
        // Leaves before the mark is written, so a qualifier never stands without its ID.
        return false;
    }
    if (mark != ' ') {
        appendHtmlEscaped(html, std::string_view(&mark, 1));
    }
    return true;
}

// Changes only a to z. The bytes of other UTF-8 characters lie outside that range and stay whole,
// so an accented letter keeps its case.
std::string upperAscii(std::string_view from) {
    std::string text(from);
    for (auto& ch : text) {
        if (ch >= 'a' && ch <= 'z') {
            ch = static_cast<char>(ch - 'a' + 'A');
        }
    }
    return text;
}

// The name in the report's order and capitals, for a masked individual whose given names the
// report's line still holds.
std::string maskedName(const Cell& c) {
    // SNC puts the surname in capitals and SNF puts it first: with both set, Ann Smith becomes
    // "SMITH, Ann", with neither "Ann Smith". Without a surname no comma or blank is added.
    const auto& o = c.source.options;
    const auto surname = o.SNC ? upperAscii(c.p.surname) : std::string(c.p.surname);
    const std::string given(c.p.given);
    if (surname.empty()) {
        return given;
    }
    return o.SNF ? surname + ", " + given : given + " " + surname;
}

void residenceCell(const Cell& c, std::string& html) {
    if (!c.p.residence) {
        return;
    }
    // The phone, then the address after "; ": each text escaped as it goes in.
    const auto& r = *c.p.residence;
    appendHtmlEscaped(html, r.phone);
    // Starts empty when there is no phone, so the first part has nothing before it: a phone and
    // two parts give "phone; part, part", two parts alone "part, part".
    const char* separator = r.phone.empty() ? "" : "; ";
    r.forEachPart([&](std::string_view part) {
        html += separator;
        appendHtmlEscaped(html, part);
        separator = ", ";
    });
    if (!r.isCurrent()) {
        html += " *";
    }
}

void reportCell(const Cell& c, std::string& html, ColumnKind kind) {
    appendHtmlEscapedPc(html, c.reportText(kind));
}

// A date as the report prints it with the mark the report puts after it.
void dateCell(const Cell& c, std::string& html, ColumnKind kind, Qualified which) {
    const auto text = c.reportText(kind);
    appendHtmlEscapedPc(html, text);
    const char mark = qualifierMark(c.p.qualifierFlags, which);
    // An empty date gets no mark, as the mark would then qualify nothing.
    if (!text.empty() && mark != ' ') {
        appendHtmlEscaped(html, std::string_view(&mark, 1));
    }
}

struct HtmlColumn {
    ColumnKind kind;
    const char* heading;
    // A plain function pointer, which lets the table be constexpr; its entries are therefore
    // lambdas without captures or ordinary functions.
    void (*cell)(const Cell&, std::string& html);
    bool wraps = false; // a long text that may take several lines; the rest keep to one
    bool privy = false; // a date, place or address: left out for the masked living
};

constexpr std::array<HtmlColumn, report::ColumnKindCount> Columns = {{
    {ColumnKind::Rid, "ID", [](const Cell& c, std::string& h) { appendNumber(h, c.p.id); }},
    {ColumnKind::Parents, "Father / mother",
     [](const Cell& c, std::string& h) {
         const bool father =
             idCell(c, h, c.p.fatherId, qualifierMark(c.p.qualifierFlags, Qualified::Father));
         // Whether a slash is needed is known only after both parents are tried, so its place is
         // remembered and it is put in afterwards. Parents 12 and 15 give "12 / 15", the mother
         // alone " / 15", and neither leaves the cell empty.
         const auto slash = h.size();
         const bool mother =
             idCell(c, h, c.p.motherId, qualifierMark(c.p.qualifierFlags, Qualified::Mother));
         if (father || mother) {
             h.insert(slash, " / ");
         }
     }},
    {ColumnKind::SpouseId, "Spouse",
     [](const Cell& c, std::string& h) {
         if (c.marriage) {
             idCell(c, h, ExportSet::spouseOf(*c.marriage, c.p.id));
         }
     }},
    {ColumnKind::Relation, "Relation",
     [](const Cell& c, std::string& h) { reportCell(c, h, ColumnKind::Relation); }},
    {ColumnKind::Name, "Name",
     [](const Cell& c, std::string& h) {
         h += "<a class=\"name\" href=\"#i";
         appendNumber(h, c.p.id);
         h += "\">";
         if (c.p.masked) {
             appendHtmlEscaped(h, maskedName(c));
         } else {
             appendHtmlEscapedPc(h, c.reportText(ColumnKind::Name));
         }
         h += "</a>";
     },
     true},
    {ColumnKind::Soundex, "Soundex",
     [](const Cell& c, std::string& h) { reportCell(c, h, ColumnKind::Soundex); }},
    {ColumnKind::Sex, "Sex",
     [](const Cell& c, std::string& h) { reportCell(c, h, ColumnKind::Sex); }},
    {ColumnKind::Occupation, "Occupation",
     [](const Cell& c, std::string& h) { reportCell(c, h, ColumnKind::Occupation); }, true},
    {ColumnKind::Children, "Children",
     [](const Cell& c, std::string& h) { reportCell(c, h, ColumnKind::Children); }},
    {ColumnKind::Age, "Age",
     [](const Cell& c, std::string& h) { reportCell(c, h, ColumnKind::Age); }, false, true},
    {ColumnKind::Born, "Born",
     [](const Cell& c, std::string& h) { dateCell(c, h, ColumnKind::Born, Qualified::Birth); },
     false, true},
    {ColumnKind::BirthPlace, "Birth place",
     [](const Cell& c, std::string& h) { reportCell(c, h, ColumnKind::BirthPlace); }, true, true},
    {ColumnKind::Married, "Married",
     [](const Cell& c, std::string& h) { reportCell(c, h, ColumnKind::Married); }, false, true},
    {ColumnKind::MarriedYears, "Years",
     [](const Cell& c, std::string& h) { reportCell(c, h, ColumnKind::MarriedYears); }, false,
     true},
    {ColumnKind::MarriagePlace, "Marriage place",
     [](const Cell& c, std::string& h) { reportCell(c, h, ColumnKind::MarriagePlace); }, true,
     true},
    {ColumnKind::Died, "Died",
     [](const Cell& c, std::string& h) { dateCell(c, h, ColumnKind::Died, Qualified::Death); },
     false, true},
    {ColumnKind::DeathPlace, "Death place",
     [](const Cell& c, std::string& h) { reportCell(c, h, ColumnKind::DeathPlace); }, true, true},
    {ColumnKind::PhoneAddress, "Phone and address", residenceCell, true},
}};

// Kinds count from 1 and the array from 0, so the entry at index 0 must be kind 1. An entry left
// out at the end would have kind 0 and fail here too.
constexpr bool inKindOrder() {
    for (std::size_t i = 0; i < Columns.size(); ++i) {
        if (static_cast<std::size_t>(Columns[i].kind) != i + 1) {
            return false;
        }
    }
    return true;
}
static_assert(inKindOrder(), "one entry per column kind, in the kinds' order");

// Relies on the order checked above and tests no range: kind must be one of the table's kinds,
// from 1 up.
const HtmlColumn& columnOf(ColumnKind kind) {
    return Columns[static_cast<std::size_t>(kind) - 1];
}

// A masked individual's marriage is masked too: its date, years and place stay out.
bool hidden(const Cell& c, const HtmlColumn& column) {
    if (!column.privy) {
        return false;
    }
    const bool marriageColumn = column.kind == ColumnKind::Married ||
                                column.kind == ColumnKind::MarriedYears ||
                                column.kind == ColumnKind::MarriagePlace;
    // A marriage tells about both partners, so either one's mask hides it: an unmasked person with
    // a masked spouse shows a birth date but no marriage date. A spouse who is not in the set has
    // no mask to test, and the person's own decides.
    if (marriageColumn && c.marriage != nullptr) {
        const auto* spouse = c.source.set.person(ExportSet::spouseOf(*c.marriage, c.p.id));
        return c.p.masked || (spouse != nullptr && spouse->masked);
    }
    return c.p.masked;
}

// Scripts, frames, plug-ins and every outside load are refused, so a page whose escaping had
// failed would still run and fetch nothing.
constexpr std::string_view Head =
    "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
    "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
    "style-src 'unsafe-inline'\">\n"
    "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";

// The class names must match those written by begin(), row() and comments(). The tr:target rule
// lights up the row an ID link leads to. In print, the table-header-group rule repeats the
// headings on each page, and the break rules keep a person together with the comments row below.
constexpr std::string_view Style = R"(<style>
body { font-family: sans-serif; margin: 1.5em; color: #111; }
h1 { font-size: 1.4em; margin-bottom: 0.2em; }
p.made { color: #555; margin-top: 0; }
table { border-collapse: collapse; }
th, td { padding: 0.15em 0.6em; text-align: left; vertical-align: top; white-space: nowrap; }
td.text, tr.comments td { white-space: normal; }
thead th { border-bottom: 2px solid #444; background: #eee; }
tbody tr.person td { border-top: 1px solid #ccc; }
tr.comments td { color: #444; font-size: 0.9em; padding-left: 2em; }
tr:target td { background: #ffd; }
a { color: #1a4e8a; }
@media print {
  @page { margin: 1.5cm; }
  body { margin: 0; font-size: 9pt; }
  thead { display: table-header-group; }
  thead th { background: none; }
  tr { break-inside: avoid; page-break-inside: avoid; }
  tr.person { break-after: avoid; page-break-after: avoid; }
  a { color: inherit; text-decoration: none; }
}
</style>
)";

void comments(std::string& html, const Cell& c, std::size_t columns) {
    if (c.p.comments.empty()) { // most have none
        return;
    }
    const auto lines = commentLines(c.p.comments, c.source.options.PBKT);
    // A comment can come out empty although it was stored, for instance when it is one braced part
    // and such parts are removed; it then gets no row.
    if (lines.empty()) {
        return;
    }
    html += "<tr class=\"comments\"><td colspan=\"" + std::to_string(columns) + "\">";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        html += (i > 0 ? "<br>" : "") + htmlEscaped(lines[i]);
    }
    html += "</td></tr>\n";
}

} // namespace

// First settles the braces, then cuts the text into trimmed lines at each backslash. For "born
// {see will} in York", Removed gives "born in York", AsStored keeps the text as it is, and any
// other setting drops just the braces.
std::vector<std::string> commentLines(std::string_view comments,
                                      options::BracketedComments brackets) {
    std::string text;
    bool inBraces = false;
    bool afterRemoved = false; // the blanks after a removed part go with it
    for (const char ch : comments) {
        if (ch == '{' || ch == '}') {
            // A flag and not a depth: the first closing brace ends the part, however many were
            // opened. Under Removed, a brace that is never closed takes the rest of the comment
            // with it.
            inBraces = ch == '{';
            afterRemoved = ch == '}' && brackets == options::BracketedComments::Removed;
            if (brackets == options::BracketedComments::AsStored) {
                text += ch;
            }
            continue;
        }
        if (afterRemoved && ch == ' ') {
            continue;
        }
        afterRemoved = false;
        if (!inBraces || brackets != options::BracketedComments::Removed) {
            text += ch;
        }
    }
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const auto end = text.find('\\', start);
        auto line = text.substr(start, end == std::string::npos ? end : end - start);
        const auto first = line.find_first_not_of(' ');
        line = first == std::string::npos
                   ? ""
                   : line.substr(first, line.find_last_not_of(' ') - first + 1);
        lines.push_back(line);
        if (end == std::string::npos) {
            break;
        }
        // After a backslash at the very end, start equals the text's size, where substr() still
        // gives an empty line.
        start = end + 1;
    }
    // Empty lines at the end are dropped, while those between or before other lines stay as
    // spacing.
    while (!lines.empty() && lines.back().empty()) {
        lines.pop_back();
    }
    return lines;
}

HtmlPage::HtmlPage(const HtmlSource& source, ExportOutput& output)
    : source_(source), output_(output) {}

// Must run before the first row(), which writes its cells from the columns kept here so that they
// stand under their headings.
void HtmlPage::begin(std::span<const ColumnKind> columns) {
    columns_.assign(columns.begin(), columns.end());
    begun_ = true;
    const auto title = htmlEscaped(source_.title);
    auto& html = output_.text();
    html += Head;
    html += "<title>" + title + "</title>\n";
    html += Style;
    html += "</head>\n<body>\n<h1>" + title + "</h1>\n";
    const auto now = source_.clock.now();
    // The count comes from the source, as this line is written before any row is seen.
    const auto rows = source_.individuals;
    html += "<p class=\"made\">" + std::to_string(rows) +
            (rows == 1 ? " individual" : " individuals") + ", exported on " +
            htmlEscaped(shownDate({static_cast<std::int16_t>(now.year),
                                   static_cast<std::int16_t>(now.month * 100 + now.day)})) +
            "</p>\n<table>\n<thead><tr>";
    for (const auto kind : columns_) {
        html += "<th scope=\"col\">" + std::string(columnOf(kind).heading) + "</th>";
    }
    html += "</tr></thead>\n<tbody>\n";
}

void HtmlPage::row(const ReportRow& row) {
    const auto* p = source_.set.person(row.id);
    if (p == nullptr) {
        return;
    }
    auto& html = output_.text();
    // One marriage, chosen once, serves the spouse cell and the masking test, so both speak of the
    // same couple.
    const Cell cell{source_, *p, latestMarriage(source_.set, *p), row};
    html += "<tr class=\"person\" id=\"i";
    appendNumber(html, p->id);
    html += "\">";
    for (const auto kind : columns_) {
        const auto& column = columnOf(kind);
        html += column.wraps ? "<td class=\"text\">" : "<td>";
        // A hidden value still gets its empty cell; without it the later cells would move one
        // column to the left.
        if (!hidden(cell, column)) {
            column.cell(cell, html);
        }
        html += "</td>";
    }
    html += "</tr>\n";
    comments(html, cell, columns_.size());
    // Reported after the comments, so a person and their comments belong to the same piece.
    output_.pieceDone();
}

// Ends the page and must come last. If begin() was not called, it runs now without columns, so
// that the closing tags have opening ones and the result is a whole page with an empty table.
void HtmlPage::finish() {
    if (!begun_) {
        begin({});
    }
    output_.text() += "</tbody>\n</table>\n</body>\n</html>\n";
}

} // namespace exports
