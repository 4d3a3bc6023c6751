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
#include "report/marriage_info.hpp"
#include "report/qualifier_marks.hpp"
#include "report/remembered_soundex.hpp"
#include "report/report_line.hpp"
#include "report/report_request.hpp"
#include "report/report_sink.hpp"
#include "selection/selection_state.hpp"

#include <array>
#include <cstdint>
#include <vector>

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
              const ReportRequest& asked, const platform::Clock& time, ReportSink& to)
        : db(database), selection(selected), request(asked), sink(to), options(asked.options),
          today(kinship::today(time)) {}

    database::Database& db;
    const selection::SelectionState& selection;
    const ReportRequest& request;
    ReportSink& sink;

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
    // Each individual's count of children once worked out, -1 before: a spouse's line and its
    // own main line show the same count.
    std::vector<std::int16_t> childCounts;
    RememberedSoundex soundex;
    RememberedAddress address;
    QualifierMarks qualifierMarks;

    database::NameView facts() const { return database::NameView(factsRecord); }
    bool abandoned() const { return sink.abandoned(); }
    const kinship::RelativeIndex& relatives() const { return request.relatives; }

    // Hands the line to the sink as a line of `kind` and clears it. A main or spouse line goes
    // with its columns; a separator is the blank line as it stands between lines, so it is
    // left as it is.
    void emit(LineKind kind) {
        const bool columned = kind == LineKind::Main || kind == LineKind::Spouse;
        sink.line(SinkLine(kind, lineId, mainId, line,
                           columned ? std::span<const LinePlan::Column>(linePlan.columns)
                                    : std::span<const LinePlan::Column>()));
        if (kind != LineKind::Separator) {
            line.clear();
        }
    }
};

} // namespace report
