#pragma once

// A report run through the engine alone, with no console: a database written into a folder of
// its own, its files opened as a caller of the engine opens them, and the request filled from
// option settings as the F5 answers would fill it (ID order, from the first page).
#include "database/address_file.hpp"
#include "database/misc_file.hpp"
#include "database/name_file.hpp"
#include "dbkit/database_writer.hpp"
#include "options/option_string.hpp"
#include "report/output_channel.hpp"
#include "report/paged_text_sink.hpp"
#include "report/report_engine.hpp"
#include "report/report_fixture.hpp"
#include "support/database_folder.hpp"
#include "support/fixed_clock.hpp"

#include <gtest/gtest.h>
#include <string_view>

namespace report_testing {

struct EngineRun : testing_support::DatabaseFolder {
    // Writes `family` and opens its files; everyone is selected.
    void open(const dbkit::Family& family, std::string_view settings, int formsLength = 30) {
        ASSERT_TRUE(dbkit::writeDatabase(folder.path(), family));
        openWritten(settings, formsLength);
    }
    // The same for files written as `images` hold them, damaged or not.
    void open(const dbkit::DatabaseImages& images, std::string_view settings,
              int formsLength = 30) {
        ASSERT_TRUE(dbkit::writeImages(folder.path(), images));
        openWritten(settings, formsLength);
    }
    void openWritten(std::string_view settings, int formsLength) {
        auto optionString = options::defaultOptionString(80);
        setOptions(optionString, settings);
        const auto& names = block.fileNames;
        ASSERT_TRUE(database::openNameFile(names[session::names::NameFile], db));
        ASSERT_TRUE(database::openMiscFile(names[session::names::MiscFile], db));
        ASSERT_TRUE(database::openAddressFile(names[session::names::AddressFile], db));
        selection.recreate(db.individualCount);
        selection.selectAll();
        request.options = report::reportOptionsFor(optionString, request.order, db);
        request.title = "Search/Select Listing";
        request.today = "22 Dec 2026";
        request.printer = {80, formsLength, 0};
    }
    // The REPORT file channel as F5 opens it for destination 3.
    report::OutputChannel fileChannel() {
        report::OutputChannel channel;
        report::prepareChannel(channel, report::ReportDestination::File, "REPORT.TXT", 80, block);
        EXPECT_TRUE(
            report::openChannel(channel, platform::systemDeviceEnvironment(), block, nullptr));
        return channel;
    }
    report::ReportResult run(report::ReportControl& control, report::ReportSink& sink,
                             const report::LineMaking& making = {}) {
        return report::produceReport(db, selection, request, clock, control, sink, making);
    }
    // The whole run to the REPORT file with the batch control, read back as `readable` shows it.
    std::string toFile(const report::LineMaking& making = {}) {
        auto channel = fileChannel();
        report::BatchReportControl control;
        report::PagedTextSink sink(channel, report::printerControl(block, 4));
        EXPECT_TRUE(run(control, sink, making).finished());
        EXPECT_FALSE(control.failed());
        return readable(fileText(folder / "REPORT.TXT"));
    }

    selection::SelectionState selection;
    report::ReportRequest request;
    testing_support::FixedClock clock;
};

} // namespace report_testing
