#pragma once

#include "database/database.hpp"
#include "database/name_record.hpp"
#include "database/record_views.hpp"
#include "kinship/years_between.hpp"
#include "options/report_options.hpp"
#include "platform/clock.hpp"
#include "platform/inline_text.hpp"
#include "report/assembled_address.hpp"
#include "report/column_layout.hpp"
#include "report/known_child_counts.hpp"
#include "report/made_lines.hpp"
#include "report/marriage_info.hpp"
#include "report/qualifier_marks.hpp"
#include "report/remembered_soundex.hpp"
#include "report/report_line.hpp"
#include "report/report_request.hpp"
#include "selection/selection_state.hpp"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

namespace report {

inline constexpr std::size_t PlaceTextWidth = 22;

// The places a line shows, loaded at its start.
struct LinePlaces {
    using PlaceText = platform::InlineText<PlaceTextWidth>;
    PlaceText birthPlaceText;
    PlaceText deathPlaceText;
    PlaceText marriagePlaceText;
};

// Everything the engine works with while it makes the lines of one report.
struct ReportRun {
    ReportRun(database::Database& database, const selection::SelectionState& selected,
              const ReportRequest& asked, const platform::Clock& time)
        : db(database), selection(selected), request(asked), options(asked.options),
          today(kinship::today(time)),
          childCounts(std::make_shared<KnownChildCounts>(database.individualCount)) {}
    // The same report made on another thread: what `model` worked out before its first line,
    // read through `database`, the thread's own copy of the model's, from a fresh start.
    ReportRun(database::Database& database, const ReportRun& model)
        : db(database), selection(model.selection), request(model.request), options(model.options),
          today(model.today), layout(model.layout), linePlan(model.linePlan),
          childCounts(model.childCounts) {}

    database::Database& db;
    const selection::SelectionState& selection;
    const ReportRequest& request;
    // Where emit puts the lines, and what tells that they are no longer wanted.
    MadeLines* made = nullptr;
    const std::atomic<bool>* stop = nullptr;

    options::ReportOptions options;
    // What an age or years married without an end run to: one day for the whole report.
    database::DateValue today;
    ColumnLayout layout;
    LinePlan linePlan;
    // Blank whenever no line is being built: every emit clears it, so no line clears it first.
    ReportLine line;

    // The line being built.
    std::int16_t mainId = 0;
    std::int16_t lineId = 0;
    bool onSpouseLine = false;
    // A copy of lineId's NAME record, the line's facts: other reads reuse the NAME buffer.
    std::array<std::uint8_t, database::name_layout::RecordLength> factsRecord{};
    platform::InlineText<static_cast<std::size_t>(database::name_layout::individual::SurnameWidth)>
        shownSurname;
    bool husbandSurnameUsed = false;
    MarriageInfo marriage;
    LinePlaces places;
    // Shared with the copies made for other threads.
    std::shared_ptr<KnownChildCounts> childCounts;
    RememberedSoundex soundex;
    RememberedAddress address;
    QualifierMarks qualifierMarks;

    database::NameView facts() const { return database::NameView(factsRecord); }
    // True once the lines made are no longer wanted: the report was abandoned.
    bool stopped() const { return stop != nullptr && stop->load(std::memory_order_relaxed); }
    const kinship::RelativeIndex& relatives() const { return request.relatives; }

    // Adds the line to the lines made as a line of `kind` and clears it. A separator is the
    // blank line as it stands between lines, so it is left as it is.
    void emit(LineKind kind) {
        made->add(kind, lineId, mainId, line.text());
        if (kind != LineKind::Separator) {
            line.clear();
        }
    }
};

} // namespace report
