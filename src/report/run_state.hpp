#pragma once

#include "database/name_record.hpp"
#include "database/record_views.hpp"
#include "kinship/relative_index.hpp"
#include "options/report_options.hpp"
#include "platform/fixed_text.hpp"
#include "platform/inline_text.hpp"
#include "platform/keys.hpp"
#include "report/column_layout.hpp"
#include "report/list_order.hpp"
#include "report/marriage_info.hpp"
#include "report/output_channel.hpp"
#include "report/page_layout.hpp"
#include "report/report_line.hpp"
#include "report/report_run.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace report {

inline constexpr std::size_t PlaceTextWidth = 22;

// The places a line shows, loaded at its start.
struct LinePlaces {
    using PlaceText = platform::InlineText<PlaceTextWidth>;
    PlaceText birthPlaceText;
    PlaceText deathPlaceText;
    PlaceText marriagePlaceText;
};

// Everything one report run works with, from F5 to the return to the menu.
struct ReportRun {
    explicit ReportRun(ReportContext& c) : context(c), console(c.console), db(c.db) {}

    ReportContext& context;
    forms::Console& console;
    database::Database& db;

    ListOrder order = ListOrder::IdSequence;
    options::ReportOptions options;
    kinship::RelativeIndex relatives;
    ColumnLayout layout;
    LinePlan linePlan;
    OutputChannel channel;
    PageState page;
    ReportLine line;
    // The last key taken by a pause or a write error; Escape abandons the report.
    std::optional<platform::Key> abortKey;

    // The line being built.
    std::int16_t mainId = 0;
    std::int16_t lineId = 0;
    bool onSpouseLine = false;
    // A copy of lineId's NAME record, the line's facts: other reads reuse the NAME buffer.
    std::array<std::uint8_t, database::name_layout::RecordLength> factsRecord{};
    platform::FixedText shownSurname{database::name_layout::individual::SurnameWidth};
    bool husbandSurnameUsed = false;
    MarriageInfo marriage;
    LinePlaces places;

    database::NameView facts() const { return database::NameView(factsRecord); }
    bool abandoned() const { return abortKey && abortKey->isEscape(); }
    const PrinterGeometry& printer() const { return context.printer; }
    // printerControl 1 to 5, the printer control codes of the session block.
    std::string printerControl(int n) const {
        const auto& settings = context.block.printerSettings;
        return settings.has(n) ? settings[n].str() : std::string();
    }
};

} // namespace report
