#pragma once

#include "dbkit/database_writer.hpp"
#include "dbkit/index_writer.hpp"
#include "dbkit/session_defaults.hpp"
#include "dbkit/work_writer.hpp"
#include "options/option_layout.hpp"
#include "options/option_string.hpp"
#include "platform/fixed_text.hpp"
#include "platform/keys.hpp"
#include "session/session_block.hpp"
#include "support/file_text.hpp"
#include "support/program_fixture.hpp"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <utility>
#include <vector>

#ifndef QUORVINE_TEST_DATA
#error "the tests need QUORVINE_TEST_DATA"
#endif

#include <filesystem>
#include <string>
#include <string_view>

namespace report_testing {

// Every column and every page part off, so that each case names what it shows.
inline const std::string BareOptions =
    "PRID=N PPID=N PSND=N PREL=N PSEX=N PAGE=N PBDT=N PMDT=N PDDT=N PNCH=N POCC=N PPLN=N "
    "PRES=N PCOM=N PBKT=S PSPN=N NFW=24 SNF=Y SNC=Y HSN=N OFW=10 RUL=1 BBT=Y PPG=N FPG=1 "
    "IMG=0 OMG=0 BT=0 BH=0 BF=0 BB=1 ";
// Short pages of ten-character names.
inline const std::string PagingOptions = BareOptions + "PRID=Y NFW=10 BT=1 BH=1 BF=1 BB=2 PW=18 ";

// Sets options by their field names: "PRID=N PSPN=A NFW=20"; a letter or digit option takes the
// character, a number option the number.
void setOptions(platform::FixedText& optionString, std::string_view settings);

// A report's bytes as text that shows every byte: each "\r\n" line end as "|" and a line break,
// a form feed as "<FF>", any other control byte, byte 127 and up, "<" and "|" as "<xx>" in hex.
// Two reports are equal exactly when their renderings are.
std::string readable(std::string_view bytes);

using testing_support::fileText;

// The stored rendering of the expected report `name` (tests/data/report/name.txt). With
// QUORVINE_UPDATE_EXPECTED=1 in the environment, `actual` is stored there instead.
std::string expectedReport(const std::string& name, const std::string& actual);

// The fixture's script answers the program's waits; a key pressed while the report is being
// sent is seen only by the poll after a given number of lines, as a person presses it.
class OutputKeys final : public platform::KeySource {
  public:
    OutputKeys(testing_support::ScriptedKeys& script, const platform::ScreenBuffer& screen)
        : script_(script), screen_(screen) {}
    std::optional<platform::Key> poll() override {
        ++polls_;
        if (!pressed_.empty() && pressed_.front().first <= polls_) {
            const auto key = pressed_.front().second;
            pressed_.pop_front();
            return key;
        }
        return std::nullopt;
    }
    // Each wait remembers the screen as it stood, so a message cleared by its key can still be
    // checked.
    platform::Key wait() override {
        std::vector<std::string> rows;
        for (int row = 1; row <= platform::ScreenBuffer::Rows; ++row) {
            rows.push_back(screen_.text(row, 1, platform::ScreenBuffer::Columns));
        }
        screens.push_back(std::move(rows));
        return script_.wait();
    }
    // The status line at a wait, trailing blanks cut; -1 is the last wait, -2 the one before.
    std::string statusAt(int wait) const {
        const auto at = wait < 0 ? static_cast<long>(screens.size()) + wait : wait;
        auto text = screens.at(static_cast<std::size_t>(at))[24].substr(0, 78);
        text.erase(text.find_last_not_of(' ') + 1);
        return text;
    }
    std::vector<std::vector<std::string>> screens;
    // `key` is pressed once the report has sent `lines` lines (counting from the start).
    void pressAfter(int lines, platform::Key key) { pressed_.emplace_back(lines, key); }
    std::size_t unpressed() const { return pressed_.size(); }
    int polls() const { return polls_; }

  private:
    testing_support::ScriptedKeys& script_;
    const platform::ScreenBuffer& screen_;
    std::deque<std::pair<int, platform::Key>> pressed_;
    int polls_ = 0;
};

// A program with a database written into its folder, started, its options set, ready to be
// given the keys of a report.
struct ReportProgram : testing_support::ProgramFixture {
    ReportProgram() {
        program = std::make_unique<startup::Program>(
            dbkit::defaultSessionBlock(),
            startup::Devices{screen, outputKeys, tone, clock, handover});
    }

    void write(const dbkit::Family& family, const dbkit::WriteOptions& options = {});
    void writeIndex(const dbkit::IndexSpec& spec);
    void writeWork(const dbkit::WorkSpec& spec);
    // Starts the program; then the options are set over the defaults.
    void startWith(std::string_view settings);
    platform::FixedText& optionString();
    void setPrinterControl(int n, std::string_view bytes);
    session::SessionBlock& block() { return program->block; }

    // The keys of a report to the REPORT file up to the page-range answers: F5, the order and
    // what its files ask, destination 3, the file name as it is.
    ReportProgram& toFile(std::string_view beforeDestination = "2");
    // The title taken, and the key for "END of REPORT...".
    ReportProgram& finish();
    // Runs the menu until the script is used up.
    void runKeys();
    std::string report() const { return readable(fileText(folder / "REPORT.TXT")); }

    OutputKeys outputKeys{keys, screen};
};

// Definitions.

inline void setOptions(platform::FixedText& optionString, std::string_view settings) {
    std::istringstream words{std::string(settings)};
    std::string word;
    while (words >> word) {
        const auto equals = word.find('=');
        ASSERT_NE(equals, std::string::npos) << word;
        const auto* field = options::optionNamed(word.substr(0, equals));
        ASSERT_NE(field, nullptr) << word;
        const auto value = word.substr(equals + 1);
        if (field->kind == options::OptionKind::Character) {
            ASSERT_EQ(value.size(), 1u) << word;
            options::setOptionValue(optionString, *field, static_cast<unsigned char>(value[0]));
        } else {
            options::setOptionValue(optionString, *field, std::stol(value));
        }
    }
}

inline std::string readable(std::string_view bytes) {
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            text += "|\n";
            ++i;
        } else if (c == '\f') {
            text += "<FF>";
        } else if (c < 32 || c >= 127 || c == '<' || c == '|') {
            char hex[8];
            std::snprintf(hex, sizeof hex, "<%02X>", c);
            text += hex;
        } else {
            text += static_cast<char>(c);
        }
    }
    return text;
}

inline std::string expectedReport(const std::string& name, const std::string& actual) {
    const auto path = std::filesystem::path(QUORVINE_TEST_DATA) / "report" / (name + ".txt");
    if (const char* update = std::getenv("QUORVINE_UPDATE_EXPECTED");
        update != nullptr && std::string(update) == "1") {
        std::ofstream(path, std::ios::binary) << actual;
    }
    return fileText(path);
}

inline void ReportProgram::write(const dbkit::Family& family, const dbkit::WriteOptions& options) {
    ASSERT_TRUE(dbkit::writeDatabase(folder.path(), family, options));
}

inline void ReportProgram::writeIndex(const dbkit::IndexSpec& spec) {
    ASSERT_TRUE(dbkit::writeIndexFile(folder / "INDEX.DAT", spec));
}

inline void ReportProgram::writeWork(const dbkit::WorkSpec& spec) {
    ASSERT_TRUE(dbkit::writeWorkFile(folder / "RELATION.WRK", spec));
}

inline platform::FixedText& ReportProgram::optionString() {
    return program->block.programSettings[session::ReportOptionsEntry];
}

inline void ReportProgram::startWith(std::string_view settings) {
    start();
    setOptions(optionString(), settings);
}

inline void ReportProgram::setPrinterControl(int n, std::string_view bytes) {
    program->block.printerSettings[n] = platform::FixedText::of(bytes);
}

inline ReportProgram& ReportProgram::toFile(std::string_view beforeDestination) {
    keys.scan(platform::scan::F5).type(beforeDestination).type("3").enter();
    return *this;
}

inline ReportProgram& ReportProgram::finish() {
    keys.enter().type(" ");
    return *this;
}

inline void ReportProgram::runKeys() {
    EXPECT_FALSE(runMenu());
    EXPECT_EQ(keys.left(), 0u);
    EXPECT_EQ(outputKeys.unpressed(), 0u);
}

} // namespace report_testing
