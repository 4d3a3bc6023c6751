#pragma once

namespace report {

// The columns a report line can have, in the column table's order (column_table.hpp).
enum class ColumnKind {
    Rid = 1,
    Parents,
    SpouseId,
    Relation,
    Name,
    Soundex,
    Sex,
    Occupation,
    Children,
    Age,
    Born,
    BirthPlace,
    Married,
    MarriedYears,
    MarriagePlace,
    Died,
    DeathPlace,
    PhoneAddress,
    AfterLast, // no column: a new kind goes before it, and into the column table
};

inline constexpr int ColumnKindCount = static_cast<int>(ColumnKind::AfterLast) - 1;

} // namespace report
