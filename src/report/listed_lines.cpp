#include "report/listed_lines.hpp"

#include "database/name_file.hpp"
#include "database/record_views.hpp"
#include "report/comment_block.hpp"

#include <algorithm>

namespace report {
namespace {

// Copies individual `id`'s NAME record as the line's facts; an ID outside the file reads as an
// empty record.
void loadFacts(ReportRun& run, std::int16_t id) {
    const auto bytes = database::nameRecordOf(run.db, id).bytes();
    auto& record = run.factsRecord;
    const auto n = std::min(bytes.size(), record.size());
    std::copy_n(bytes.begin(), n, record.begin());
    std::fill(record.begin() + static_cast<std::ptrdiff_t>(n), record.end(), 0);
}

// The lines of one listed individual: the own line and, as asked, one per marriage.
void listIndividual(ReportRun& run, std::int16_t id) {
    auto& db = run.db;
    const auto& o = run.options;
    run.mainId = id;
    run.lineId = id;
    run.onSpouseLine = false;
    loadFacts(run, id);
    run.marriage.mainDeathDate = run.facts().deathDate();
    // A damaged chain of marriages may loop: it ends at the first marriage met again.
    auto& marriages = db.marriageWalk;
    marriages.startWalk(db.miscItems());
    (void)marriages.firstVisit(run.facts().marriageRec()); // the first is always new
    fillMarriageInfo(db, run.marriage, run.facts().marriageRec(), run.mainId, o);
    for (;;) {
        startLine(run);
        const auto facts = run.facts();
        run.shownSurname.assign(facts.surname());
        run.husbandSurnameUsed = false;
        if (!run.onSpouseLine) {
            if (facts.isFemale() && !facts.keepsOwnSurname() && o.husbandSurnameFlag &&
                run.marriage.spouseId > 0) {
                run.shownSurname.assign(
                    database::nameRecordOf(db, run.marriage.spouseId).surname());
                run.husbandSurnameUsed = true;
            }
            if (o.BBT) {
                run.emit(LineKind::Separator);
            }
        }
        buildLine(run);
        run.emit(run.onSpouseLine ? LineKind::Spouse : LineKind::Main);
        if (o.PCOM) {
            printCommentBlock(run);
        }
        if (run.layout.addressOnOwnLine && o.PRES && !run.onSpouseLine) {
            printAddressLine(run);
        }
        if (run.stopped() || !o.PSPN) {
            return;
        }
        if (run.onSpouseLine) {
            if (!marriages.firstVisit(run.marriage.nextMarriageRecNo)) {
                return;
            }
            fillMarriageInfo(db, run.marriage, run.marriage.nextMarriageRecNo, run.mainId, o);
        }
        if (run.marriage.spouseId <= 0) {
            return;
        }
        run.onSpouseLine = true;
        run.lineId = run.marriage.spouseId;
        loadFacts(run, run.lineId);
    }
}

} // namespace

void makeLinesOf(ReportRun& run, std::span<const std::int16_t> ids) {
    for (const auto id : ids) {
        if (run.stopped()) {
            return;
        }
        listIndividual(run, id);
    }
}

} // namespace report
