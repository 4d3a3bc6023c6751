#pragma once

#include <array>
#include <string_view>

namespace report {

// The columns a report line can have, numbered as the column table numbers them.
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
};

inline constexpr int ColumnKindCount = 18;

// A kind's header, placed at the column's start and cut to its width, and its width unless an
// option gives another.
struct ColumnKindInfo {
    std::string_view header;
    int defaultWidth;
};

inline constexpr std::array<ColumnKindInfo, ColumnKindCount> ColumnKinds = {{
    {"  RID", 5},
    {"  FID   MID", 11},
    {" SPID", 5},
    {"RELATION", 12},
    {"NAME", 30},
    {"SNDX", 4},
    {"SEX", 3},
    {"OCCUPATION", 10},
    {"#CH", 3},
    {"AGE", 3},
    {"--- BORN --", 11},
    {"---- BIRTH PLACE -----", 22},
    {"- MARRIED -", 11},
    {"YRS", 3},
    {"--- MARRIAGE PLACE ---", 22},
    {"--- DIED --", 11},
    {"---- DEATH PLACE -----", 22},
    {"PHONE                  ADDRESS", 137},
}};

constexpr const ColumnKindInfo& columnKindInfo(ColumnKind kind) {
    return ColumnKinds[static_cast<std::size_t>(static_cast<int>(kind) - 1)];
}

} // namespace report
