#include "report/report_line.hpp"

#include "database/address_file.hpp"
#include "database/chain_guard.hpp"
#include "database/misc_file.hpp"
#include "database/name_file.hpp"
#include "database/record_views.hpp"
#include "kinship/long_date.hpp"
#include "kinship/name_display.hpp"
#include "kinship/relationship_word.hpp"
#include "kinship/years_between.hpp"
#include "platform/inline_text.hpp"
#include "report/column_table.hpp"
#include "report/run_state.hpp"
#include "selection/sound_code.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>
#include <string>

namespace report {

void ReportLine::putNumberCut(int column, int n, int width) {
    // A sign and the ten digits of any int; a number that is not negative has a blank for it.
    char text[12];
    text[0] = ' ';
    const auto end = std::to_chars(n < 0 ? text : text + 1, std::end(text), n).ptr;
    const int length = static_cast<int>(end - text);
    // Right-aligned: blanks before a shorter text, only the last `width` of a longer one.
    const int shown = std::min(length, std::max(width, 0));
    fill(column, width - shown, ' ');
    put(column + width - shown, std::string_view(end - shown, static_cast<std::size_t>(shown)));
}

int ReportLine::findBlanks(int from, int blanks) const {
    const auto start = static_cast<std::size_t>(std::max(from, 1) - 1);
    if (start > text_.size()) {
        return ReportLineLength + 1;
    }
    if (blanks <= 0) {
        return static_cast<int>(start) + 1;
    }
    const auto found = platform::findBlankRun({text_.data(), text_.size()}, start,
                                              static_cast<std::size_t>(blanks));
    return found == std::string_view::npos ? ReportLineLength + 1 : static_cast<int>(found) + 1;
}

namespace {

using database::Qualified;

constexpr int IdWidth = 5;
constexpr int MarkAfterId = 5;
constexpr int MotherAt = 6;
constexpr int MarkAfterDate = 11;
constexpr int MarkAfterYears = 3;
constexpr int ChildrenWidth = 3;
constexpr int SoundexFieldLength = 30;
constexpr int SpouseMark = 3; // "SP" and a blank, before a spouse's name
constexpr int SpouseIndentWithoutBlankLines = 2;

constexpr int PhoneWidth = 15;
constexpr int LabelStep = 7;
constexpr int AddressAfterStart = 2;

bool recorded(const database::DateValue& date) {
    return date.year > 0 || date.monthDay > 0;
}

// The years are shown for everyone under PAGE "Y", and only up to an end or death under "D".
bool yearsShown(const options::ReportOptions& o, const database::DateValue& end) {
    return end.year > 0 || (o.PAGE && !o.ageOnlyWhenDied);
}

int countChildren(ReportRun& run) {
    auto& walk = run.db.childWalk;
    walk.startWalk(run.db.individualCount);
    int count = 0;
    std::int16_t child = run.facts().firstChildId();
    while (child > 0 && walk.firstVisit(child)) {
        ++count;
        child = database::nameRecordOf(run.db, child).nextChildOf(run.lineId);
    }
    return count;
}

int childrenCount(ReportRun& run) {
    return run.childCounts->of(run.lineId, [&] { return countChildren(run); });
}

kinship::NameText lineName(const ReportRun& run) {
    const auto facts = run.facts();
    const kinship::NameParts parts{run.shownSurname.view(), run.husbandSurnameUsed, facts.surname(),
                                   facts.given()};
    return kinship::formatName(parts, {run.options.SNF, run.options.SNC});
}

// The last `width` digits of a number that is not negative, with leading zeros, at `at`.
void putZeroPadded(char* at, int n, int width) {
    for (int i = width - 1; i >= 0; --i, n /= 10) {
        at[i] = static_cast<char>('0' + n % 10);
    }
}

// The phone and address at `column`; with labels, as the address line of its own, emitted.
void phoneAndAddress(ReportRun& run, int column, bool labels) {
    auto& db = run.db;
    const auto item =
        database::latestResidenceItem(db, run.facts().addressRec(), run.marriage.marriageRecNo);
    if (item == 0) {
        return;
    }
    auto& line = run.line;
    // Read where it stands: the line is made before the next record is read.
    const database::AddressView a(database::addressRecordOf(db, item), db.addressLayout());
    const bool wide = a.wide();
    int start = column;
    platform::InlineText<PhoneWidth> phone;
    const bool blankPhone = wide ? a.phone().find_first_not_of(' ') == std::string_view::npos
                                 : a.phoneArea() + a.phoneExchange() + a.phoneLine() == 0;
    if (!blankPhone) {
        phone.assign(wide ? a.phone() : "   -   -");
        if (labels) {
            line.put(start, "Phone:");
            start += LabelStep;
        }
        if (!wide) {
            if (a.phoneArea() > 0) {
                putZeroPadded(phone.data(), a.phoneArea(), 3);
            }
            if (a.phoneExchange() > 0) {
                putZeroPadded(phone.data() + 4, a.phoneExchange(), 3);
            }
            if (a.phoneLine() > 0) {
                putZeroPadded(phone.data() + 8, a.phoneLine(), 4);
            }
        }
    }
    line.put(start, phone.view(), PhoneWidth);
    if (!(blankPhone && labels)) {
        start += wide ? 16 : 14;
    }
    if (!a.isCurrent()) {
        if (start > 1) {
            line.put(start - 1, '*');
        } else {
            line.put(start, '*');
            ++start;
        }
    }
    const auto& address = run.address.of(item, a);
    if (labels) {
        line.put(start, "Address:");
        start += LabelStep;
    }
    line.put(start + AddressAfterStart, address.str(), AddressWidth);
    if (labels) {
        // The line ends at the first three blanks after the label. Before the address's
        // settled part no two blanks stand, so no three start there, nor at the blank before
        // the address unless the settled part is its very beginning.
        const int settled = address.settled();
        const int before = start + AddressAfterStart - 1;
        line.setEnd(line.findBlanks(settled <= 1 ? before : before + settled, 3));
        run.emit(LineKind::Address);
    }
}

void putYears(ReportRun& run, int column, database::DateValue start, database::DateValue end) {
    run.line.putWritten<kinship::YearsWidth>(column, [&](std::span<char, kinship::YearsWidth> out) {
        kinship::writeYearsBetween(start, end, run.today, out);
    });
}

void putDate(ReportLine& line, int column, database::DateValue date) {
    line.putWritten<kinship::LongDateWidth>(
        column,
        [date](std::span<char, kinship::LongDateWidth> out) { kinship::writeLongDate(date, out); });
}

void fillDate(ReportRun& run, int column, database::DateValue date, Qualified qualified) {
    putDate(run.line, column, date);
    run.line.put(column + MarkAfterDate,
                 run.qualifierMarks.of(run.facts().qualifierFlags(), qualified));
}

} // namespace

// One function a kind of column, called through the column table: a line has a score of
// columns and is made for every one listed.

void fillRid(ReportRun& run, int column, int) {
    run.line.putNumber(column, run.facts().recordId(), IdWidth);
}

void fillParents(ReportRun& run, int column, int) {
    auto& line = run.line;
    const auto f = run.facts();
    line.putNumber(column, f.fatherId(), IdWidth);
    line.put(column + MarkAfterId, run.qualifierMarks.of(f.qualifierFlags(), Qualified::Father));
    line.putNumber(column + MotherAt, f.motherId(), IdWidth);
    line.put(column + MarkAfterDate, run.qualifierMarks.of(f.qualifierFlags(), Qualified::Mother));
}

void fillSpouseId(ReportRun& run, int column, int) {
    const auto& m = run.marriage;
    run.line.putNumber(column, m.spouseId, IdWidth);
    if (recorded(m.endDate)) {
        run.line.put(column + MarkAfterId, '*');
    }
}

void fillRelation(ReportRun& run, int column, int) {
    const auto relation = run.relatives().relativeOf(run.lineId);
    const char sex = run.facts().sex();
    run.line.putWritten<kinship::RelationshipWordWidth>(
        column, [&](std::span<char, kinship::RelationshipWordWidth> out) {
            kinship::writeRelationshipWord(relation, sex, run.options.RUL, out);
        });
}

void fillName(ReportRun& run, int column, int width) {
    auto& line = run.line;
    if (!run.onSpouseLine) {
        line.put(column, lineName(run).view(), width);
        return;
    }
    const int at = run.options.BBT ? column : column + SpouseIndentWithoutBlankLines;
    line.put(at, "SP");
    line.put(at + SpouseMark, lineName(run).view(), width - (at - column) - SpouseMark);
}

// The code of the surname in a field of 30: the blanks that pad it to the field end the code as
// the surname's own trailing blanks do, so the surname is coded as it stands.

void fillSoundex(ReportRun& run, int column, int) {
    const auto surname = run.shownSurname.view().substr(0, SoundexFieldLength);
    const auto code = run.soundex.codeOf(surname, SoundexFieldLength).chars;
    // Copied as the four characters it always is.
    run.line.putWritten<code.size()>(column, [&](std::span<char, code.size()> out) {
        std::copy_n(code.begin(), code.size(), out.begin());
    });
}

void fillSex(ReportRun& run, int column, int) {
    run.line.put(column + 1, run.facts().sex());
}

void fillOccupation(ReportRun& run, int column, int width) {
    if (const auto rec = run.facts().occupationRec(); rec > 0) {
        run.line.put(column, database::occupationOf(database::miscRecordOf(run.db, rec)), width);
    }
}

void fillChildren(ReportRun& run, int column, int) {
    if (const int count = childrenCount(run); count > 0) {
        run.line.putNumber(column, count, ChildrenWidth);
    }
}

void fillAge(ReportRun& run, int column, int) {
    const auto f = run.facts();
    if (yearsShown(run.options, f.deathDate())) {
        putYears(run, column, f.birthDate(), f.deathDate());
    }
}

// A date with the mark of its qualifier after it.

void fillBorn(ReportRun& run, int column, int) {
    fillDate(run, column, run.facts().birthDate(), Qualified::Birth);
}

void fillDied(ReportRun& run, int column, int) {
    fillDate(run, column, run.facts().deathDate(), Qualified::Death);
}

void fillBirthPlace(ReportRun& run, int column, int) {
    run.line.put(column, run.places.birthPlaceText);
}

void fillDeathPlace(ReportRun& run, int column, int) {
    run.line.put(column, run.places.deathPlaceText);
}

void fillMarried(ReportRun& run, int column, int) {
    auto& m = run.marriage;
    if (run.onSpouseLine || m.marriageRecNo != 0) {
        putDate(run.line, column, m.marriageDate);
        workOutMarriageMark(m);
    }
}

void fillMarriedYears(ReportRun& run, int column, int) {
    const auto& m = run.marriage;
    if (yearsShown(run.options, m.endDate)) {
        putYears(run, column, m.marriageDate, m.endDate);
        run.line.put(column + MarkAfterYears, m.marriageMark);
    }
}

void fillMarriagePlace(ReportRun& run, int column, int) {
    run.line.put(column, run.places.marriagePlaceText);
}

void fillPhoneAddress(ReportRun& run, int column, int) {
    phoneAndAddress(run, column, false);
}

void startLine(ReportRun& run) {
    const auto& o = run.options;
    if (!o.PPLN) {
        return;
    }
    // The texts are refilled where they stand, and the places read in place.
    auto& places = run.places;
    places.birthPlaceText.assign(std::string_view());
    places.deathPlaceText.assign(std::string_view());
    places.marriagePlaceText.assign(std::string_view());
    if (const auto placesRec = run.facts().placesRec(); (o.PBDT || o.PDDT) && placesRec > 0) {
        const database::PlacesView record(database::miscRecordOf(run.db, placesRec));
        places.birthPlaceText.assign(record.place1());
        places.deathPlaceText.assign(record.place2());
    }
    if (run.marriage.marriagePlaceRec > 0 && o.PMDT) {
        places.marriagePlaceText.assign(
            database::PlacesView(database::miscRecordOf(run.db, run.marriage.marriagePlaceRec))
                .place1());
    }
}

LinePlan planLine(const ColumnLayout& layout, const options::ReportOptions& options) {
    LinePlan plan;
    int column = 0;
    for (int i = 0; i < layout.mainLineCount(); ++i) {
        const auto& position = layout.columns[static_cast<std::size_t>(i)];
        column += position.gap;
        const int width = layout.widthOf(position.kind);
        const auto& spec = columnSpec(position.kind);
        const LinePlan::Column planned{spec.fill, position.kind, column, width};
        plan.columns.push_back(planned);
        // A marriage's columns are the own line's only when its marriages get no lines.
        if (spec.filledOn != FilledOn::MarriageLine || !options.PSPN) {
            plan.ownLineFills.push_back(planned);
        }
        if (spec.filledOn != FilledOn::OwnLine) {
            plan.spouseLineFills.push_back(planned);
        }
        column += width;
    }
    plan.end = column;
    return plan;
}

void buildLine(ReportRun& run) {
    const auto& plan = run.linePlan;
    for (const auto& column : run.onSpouseLine ? plan.spouseLineFills : plan.ownLineFills) {
        column.fill(run, column.column, column.width);
    }
    run.line.setEnd(plan.end);
}

void printAddressLine(ReportRun& run) {
    phoneAndAddress(run, run.layout.addressIndent, true);
}

} // namespace report
