/*
 * Turns a marriage item and the spouse's record into the marriage data of one report line, and
 * works out from it the mark and the end date to show. The caller sets mainDeathDate before the
 * first fill and then follows nextMarriageRecNo from refill to refill.
 */
#include "report/marriage_info.hpp"

#include "database/misc_file.hpp"
#include "database/name_file.hpp"
#include "database/record_views.hpp"

namespace report {

void fillMarriageInfo(database::Database& db, MarriageInfo& info, std::int16_t marriageRecNo,
                      std::int16_t mainId, const options::ReportOptions& options) {
    const auto mainDeathDate = info.mainDeathDate;
    info = MarriageInfo{};
    info.mainDeathDate = mainDeathDate;
    if (marriageRecNo == 0) {
        return;
    }
    const auto marriage = database::marriageOf(db, marriageRecNo);
    const auto [spouseId, next] = database::spouseAndNext(marriage, mainId);
    info.marriageRecNo = marriageRecNo;
    info.spouseId = spouseId;
    info.nextMarriageRecNo = options.everyMarriage ? next : 0;
    // Without a spouse the death date stays empty, which workOutMarriageMark reads as no recorded
    // death.
    if (spouseId != 0) {
        info.spouseDeathDate = database::nameRecordOf(db, spouseId).deathDate();
    }
    info.marriagePlaceRec = marriage.placeRec;
    info.marriageDate = marriage.marriageDate;
    info.endDate = marriage.endDate;
    info.marriageCommentRec = options.marriageComments ? marriage.commentRec : 0;
}

void workOutMarriageMark(MarriageInfo& info) {
    if (info.endDate.year > 0 || info.endDate.monthDay > 0) {
        info.marriageMark = '*';
        return;
    }
    const auto& main = info.mainDeathDate;
    const auto& spouse = info.spouseDeathDate;
    if (main.isEmpty() && spouse.isEmpty()) {
        return;
    }
    // A year of 0 counts as unknown: main 1950 with spouse 0 or 1960 takes main's date, while an
    // empty main with spouse 1940 takes the spouse's.
    const bool mainDiedFirst =
        main.year > 0 && (spouse.year == 0 || spouse.year > main.year ||
                          (spouse.year == main.year && spouse.monthDay > main.monthDay));
    info.endDate = mainDiedFirst ? main : spouse;
    info.marriageMark = '?';
}

} // namespace report
