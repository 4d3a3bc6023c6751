/*
 * Compares what tmux shows of the probe's painted screen with the expected glyphs, colours,
 * cursor, bell and size notice. Each test starts the probe, waits for its heading or the notice in
 * row 1, and then reads rows or tmux formats. Rows count from 1 here, as in the probe, while tmux
 * counts cursor positions from 0.
 */
#include "platform/code_page_437.hpp"
#include "terminal/probe.hpp"

#include <gtest/gtest.h>

namespace {

using namespace terminal_testing;

// The probe shows bytes 0 to 255, 32 to a row, from row 3.
std::string expectedCharacterRow(int index) {
    // Index 0 to 7 picks the row: index 4 covers bytes 128 to 159.
    std::string bytes;
    for (int byte = index * 32; byte < index * 32 + 32; ++byte) {
        bytes += static_cast<char>(byte);
    }
    const auto out = platform::codePage437ToUtf8(bytes);
    // Trailing blanks are cut because TmuxSession::row() cuts them too. For a row of blanks only,
    // npos + 1 wraps to 0 and the result is empty.
    return out.substr(0, out.find_last_not_of(' ') + 1);
}

TEST(TerminalScreen, EveryByteShowsAsItsPcGlyphWhateverTheLocale) {
    for (const std::string environment : {"", "LC_ALL=C LANG=C"}) {
        TmuxSession session({"sh", "-c", environment + " exec \"$0\"", TERMINAL_PROBE_BINARY});
        ASSERT_TRUE(session.started()) << session.failure();
        ASSERT_TRUE(session.waitForRow(1, " terminal probe")) << session.dump();
        for (int index = 0; index < 8; ++index) {
            EXPECT_EQ(session.row(3 + index), expectedCharacterRow(index))
                << environment << " row " << 3 + index;
        }
        // 7 characters and 72 blanks put the # in column 80. Finding it in row 25 shows that
        // writing the last cell did not scroll the screen.
        EXPECT_EQ(session.row(25), "Q quits" + std::string(72, ' ') + "#");
        EXPECT_EQ(session.query("#{cursor_flag} #{cursor_x} #{cursor_y}"), "1 0 19");
    }
}

TEST(TerminalScreen, ColoursFollowWhatTheTerminalCanShow) {
    // Row 12 holds the sixteen foreground colours as 0 to F, then a blinking B.
    struct Case {
        const char* term;
        std::vector<std::string> shown;
    };
    // PC colours keep blue in the lowest bit and ANSI keeps red there, so 6 becomes 3, 9 becomes
    // 12 and E becomes 11, as the rxvt-unicode case shows. With eight colours, bright ones become
    // bold: the B has attribute 0x9E, giving bold and blink, foreground 33 and background 44.
    // Without colours, the 0, painted as 0x70, shows in reverse.
    const Case cases[] = {
        {"tmux-256color", {"\x1b[38;5;130m6", "\x1b[38;5;63m9", "\x1b[38;5;227mE", "\x1b[5m"}},
        {"rxvt-unicode", {"\x1b[38;5;3m6", "\x1b[38;5;12m9", "\x1b[38;5;11mE", "\x1b[5m"}},
        {"screen", {"\x1b[33m6", "\x1b[1m\x1b[30m8", "\x1b[1;5m\x1b[33m\x1b[44mB"}},
        {"xterm-mono", {"\x1b[7m0", "\x1b[1m8"}},
    };
    for (const auto& c : cases) {
        TmuxSession session(probeCommand(), {.term = c.term});
        ASSERT_TRUE(session.started()) << session.failure();
        ASSERT_TRUE(session.waitForRow(1, " terminal probe")) << c.term << session.dump();
        const auto row = session.colouredRow(12);
        for (const auto& shown : c.shown) {
            EXPECT_NE(row.find(shown), std::string::npos) << c.term << " lacks " << shown;
        }
    }
}

TEST(TerminalScreen, TheToneIsTheTerminalBell) {
    TmuxSession session(probeCommand()); // the probe sounds the tone on b
    ASSERT_TRUE(session.started()) << session.failure();
    ASSERT_TRUE(session.waitForRow(1, " terminal probe")) << session.dump();
    // The flag must be clear first, or the later 1 would not prove that b rang the bell.
    EXPECT_EQ(session.query("#{window_bell_flag}"), "0");
    session.press({"b"});
    ASSERT_TRUE(session.waitForRow(ProbeKeyRow, "key 1: char 98")) << session.dump();
    EXPECT_EQ(session.query("#{window_bell_flag}"), "1");
}

TEST(TerminalScreen, TooSmallATerminalGetsANoticeAndRefusesKeys) {
    TmuxSession session(probeCommand(), {.columns = 60, .rows = 20});
    ASSERT_TRUE(session.started()) << session.failure();
    ASSERT_TRUE(session.waitForRow(1, "quorvine needs a terminal of at least 80 columns and 25"))
        << session.dump();
    // It says how to leave, as the program's own keys are refused.
    EXPECT_EQ(session.row(2), "rows. Make it larger, or press Ctrl+C to leave without");
    EXPECT_EQ(session.row(3), "saving.");
    // This key must be dropped, not kept for later: the row below still reads "key 0" after the
    // terminal has grown, and F2 later counts as key 1.
    session.press({"F1"});

    session.resize(80, 25);
    ASSERT_TRUE(session.waitForRow(1, " terminal probe")) << session.dump();
    EXPECT_EQ(session.row(ProbeKeyRow), "key 0: none");

    // Enough rows but too few columns still brings the notice, now wrapped to 30 columns.
    session.resize(30, 30);
    ASSERT_TRUE(session.waitForRow(1, "quorvine needs a terminal of")) << session.dump();
    EXPECT_EQ(session.row(2), "at least 80 columns and 25");
    EXPECT_EQ(session.row(3), "rows. Make it larger, or press");

    // A larger terminal shows the screen at its top left, the rest blank.
    session.resize(100, 30);
    ASSERT_TRUE(session.waitForRow(1, " terminal probe")) << session.dump();
    session.press({"F2"});
    ASSERT_TRUE(session.waitForRow(ProbeKeyRow, "key 1: scan 60")) << session.dump();
    // The row is compared whole, so columns 81 to 100 must be blank.
    EXPECT_EQ(session.row(25), "Q quits" + std::string(72, ' ') + "#");
    for (int row = 26; row <= 30; ++row) {
        EXPECT_EQ(session.row(row), "") << row;
    }
}

} // namespace
