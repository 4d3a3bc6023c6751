#pragma once

#include "options/report_options.hpp"
#include "report/column_fillers.hpp"
#include "report/column_kind.hpp"

#include <array>
#include <cstddef>
#include <string_view>

namespace report {

// Where a column's width comes from: its default, or the option that sets it when above 0.
enum class WidthRule { Default, NameWidthOption, OccupationWidthOption };

// The lines a column is filled on: every one, only the listed individual's own, or a marriage's
// line (a spouse's line, or the own line when the marriages get no lines of their own).
enum class FilledOn { EveryLine, OwnLine, MarriageLine };

// One kind of column: its heading, placed at the column's start and cut to its width, its width,
// what fills it and on which lines.
struct ColumnSpec {
    ColumnKind kind;
    std::string_view heading;
    int defaultWidth;
    WidthRule widthRule;
    ColumnFiller fill;
    FilledOn filledOn = FilledOn::EveryLine;
};

// One row per kind, in the kinds' order.
inline constexpr std::array<ColumnSpec, ColumnKindCount> ColumnTable = {{
    {ColumnKind::Rid, "  RID", 5, WidthRule::Default, fillRid, FilledOn::OwnLine},
    {ColumnKind::Parents, "  FID   MID", 11, WidthRule::Default, fillParents},
    {ColumnKind::SpouseId, " SPID", 5, WidthRule::Default, fillSpouseId, FilledOn::MarriageLine},
    {ColumnKind::Relation, "RELATION", 12, WidthRule::Default, fillRelation},
    {ColumnKind::Name, "NAME", 30, WidthRule::NameWidthOption, fillName},
    {ColumnKind::Soundex, "SNDX", 4, WidthRule::Default, fillSoundex},
    {ColumnKind::Sex, "SEX", 3, WidthRule::Default, fillSex},
    {ColumnKind::Occupation, "OCCUPATION", 10, WidthRule::OccupationWidthOption, fillOccupation},
    {ColumnKind::Children, "#CH", 3, WidthRule::Default, fillChildren},
    {ColumnKind::Age, "AGE", 3, WidthRule::Default, fillAge},
    {ColumnKind::Born, "--- BORN --", 11, WidthRule::Default, fillBorn},
    {ColumnKind::BirthPlace, "---- BIRTH PLACE -----", 22, WidthRule::Default, fillBirthPlace},
    {ColumnKind::Married, "- MARRIED -", 11, WidthRule::Default, fillMarried,
     FilledOn::MarriageLine},
    {ColumnKind::MarriedYears, "YRS", 3, WidthRule::Default, fillMarriedYears,
     FilledOn::MarriageLine},
    {ColumnKind::MarriagePlace, "--- MARRIAGE PLACE ---", 22, WidthRule::Default, fillMarriagePlace,
     FilledOn::MarriageLine},
    {ColumnKind::Died, "--- DIED --", 11, WidthRule::Default, fillDied},
    {ColumnKind::DeathPlace, "---- DEATH PLACE -----", 22, WidthRule::Default, fillDeathPlace},
    {ColumnKind::PhoneAddress, "PHONE                  ADDRESS", 137, WidthRule::Default,
     fillPhoneAddress},
}};

// Every row is where its kind indexes and has a heading: a kind left out, or rows out of step,
// fails the build.
constexpr bool columnTableInKindOrder() {
    for (std::size_t i = 0; i < ColumnTable.size(); ++i) {
        if (ColumnTable[i].kind != static_cast<ColumnKind>(i + 1) ||
            ColumnTable[i].heading.empty()) {
            return false;
        }
    }
    return true;
}
static_assert(columnTableInKindOrder(), "the column table must list every kind in its order");

constexpr const ColumnSpec& columnSpec(ColumnKind kind) {
    return ColumnTable[static_cast<std::size_t>(static_cast<int>(kind) - 1)];
}

// The width of a column of `kind` under these options.
constexpr int columnWidth(ColumnKind kind, const options::ReportOptions& o) {
    const auto& spec = columnSpec(kind);
    switch (spec.widthRule) {
    case WidthRule::NameWidthOption:
        return o.NFW > 0 ? o.NFW : spec.defaultWidth;
    case WidthRule::OccupationWidthOption:
        return o.OFW > 0 ? o.OFW : spec.defaultWidth;
    case WidthRule::Default:
        break;
    }
    return spec.defaultWidth;
}

} // namespace report
