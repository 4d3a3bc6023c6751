#pragma once

#include "database/database.hpp"
#include "database/date_value.hpp"
#include "options/report_options.hpp"

#include <cstdint>

namespace report {

// The marriage of the listed individual that the current line reports.
struct MarriageInfo {
    std::int16_t marriageRecNo = 0;
    std::int16_t spouseId = 0;
    // The listed individual's next (earlier) marriage; 0 unless every marriage is listed.
    std::int16_t nextMarriageRecNo = 0;
    database::DateValue marriageDate;
    // The Married column may put the earlier death in place of an end not recorded.
    database::DateValue endDate;
    char marriageMark = ' ';
    std::int16_t marriagePlaceRec = 0;
    // Only when marriage comments are printed; set to 0 once they are.
    std::int16_t marriageCommentRec = 0;
    database::DateValue spouseDeathDate;
    // Taken once from the listed individual's record; it outlives every refill, so years
    // married can be counted to a death on every spouse line.
    database::DateValue mainDeathDate;
};

// Fills `info` from marriage item `marriageRecNo` of `mainId`: every field but mainDeathDate is
// cleared first, and 0 leaves it empty. Reads the spouse's record for the death date.
void fillMarriageInfo(database::Database& db, MarriageInfo& info, std::int16_t marriageRecNo,
                      std::int16_t mainId, const options::ReportOptions& options);

// The mark beside the years married: "*" for a recorded end; "?" when the end is the earlier
// death of the two, which then becomes the end; " " when both live.
void workOutMarriageMark(MarriageInfo& info);

} // namespace report
