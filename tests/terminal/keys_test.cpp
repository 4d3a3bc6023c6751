/*
 * Checks which key codes reach a probe program running in a tmux session. One test presses keys by
 * their tmux names, with the probe waiting and then polling; the other sends raw bytes under
 * several terminal types. Both go through one helper, which sends a key and waits for its numbered
 * line before it sends the next.
 */
#include "terminal/probe.hpp"

#include <gtest/gtest.h>

namespace {

using namespace terminal_testing;

struct Typed {
    std::string input; // a tmux key name, or bytes for sendBytes
    std::string shown;
};

// Each key must show with the next count, so a key that goes missing or arrives twice shows.
void expectKeys(const TmuxSession& session, const std::vector<Typed>& keys, bool asBytes) {
    // Starts at 0 on each call, so the helper needs a freshly started probe, whose own count has
    // not moved yet.
    int count = 0;
    for (const auto& key : keys) {
        if (asBytes) {
            session.sendBytes(key.input);
        } else {
            session.press({key.input});
        }
        const auto expected = "key " + std::to_string(++count) + ": " + key.shown;
        // A failed assertion returns from this helper but not from the test that called it, so the
        // test goes on with its next session. With F3 third in the list, the row must read "key 3:
        // scan 61".
        ASSERT_TRUE(session.waitForRow(ProbeKeyRow, expected))
            << "after " << key.input << " expected " << expected << "\n"
            << session.dump();
    }
}

// Escape must show as 27 before anything else is sent, so the program cannot hold it back until
// another byte comes. The same leading byte belongs to a longer sequence in M-x, which has to
// arrive as one key.
TEST(TerminalKeys, NamedKeysArriveAsPcCodesWhetherWaitingOrPolling) {
    const std::vector<Typed> keys = {
        {"F1", "scan 59"},     {"F2", "scan 60"},       {"F3", "scan 61"},
        {"F4", "scan 62"},     {"F5", "scan 63"},       {"F6", "scan 64"},
        {"F7", "scan 65"},     {"F8", "scan 66"},       {"F9", "scan 67"},
        {"F10", "scan 68"},    {"Home", "scan 71"},     {"Up", "scan 72"},
        {"PPage", "scan 73"},  {"Left", "scan 75"},     {"Right", "scan 77"},
        {"End", "scan 79"},    {"Down", "scan 80"},     {"NPage", "scan 81"},
        {"IC", "scan 82"},     {"DC", "scan 83"},       {"BTab", "scan 15"},
        {"C-End", "scan 117"}, {"C-NPage", "scan 118"}, {"C-PPage", "scan 132"},
        {"M-F2", "scan 105"},  {"Escape", "char 27"},   {"Enter", "char 13"},
        {"BSpace", "char 8"},  {"Tab", "char 9"},       {"Space", "char 32"},
        {"a", "char 97"},      {"C-a", "char 1"},       {"C-s", "char 19"},
        {"C-q", "char 17"},    {"C-\\", "char 28"},     {"Escape", "char 27"},
        {"Escape", "char 27"}, {"M-x", "scan 45"},      {"M-1", "scan 120"},
        {"KP7", "char 55"},    {"KP0", "char 48"},
    };
    for (const bool polling : {false, true}) {
        TmuxSession session(probeCommand(polling));
        ASSERT_TRUE(session.started()) << session.failure();
        ASSERT_TRUE(session.waitForRow(1, " terminal probe")) << session.dump();
        expectKeys(session, keys, false);
    }
}

// A sequence that should give no key is sent together with a letter. For the first tmux-256color
// entry the row must read "key 1: char 97"; had the sequence counted as a key, the letter would be
// number 2.
TEST(TerminalKeys, WhatEachKindOfTerminalSendsIsDecoded) {
    struct Case {
        const char* term;
        std::vector<Typed> keys;
    };
    const Case cases[] = {
        // Keys this description lacks come from the sequences xterm-like terminals send.
        {"screen",
         {{"\x1b[1;5F", "scan 117"},
          {"\x1b[6;5~", "scan 118"},
          {"\x1b[5;5~", "scan 132"},
          {"\x1b[1;3Q", "scan 105"},
          {"\x1b[H", "scan 71"},
          {"\x1b[F", "scan 79"}}},
        {"rxvt-unicode",
         {{"\x1b[11~", "scan 59"},
          {"\x1b[7~", "scan 71"},
          {"\x1b[8~", "scan 79"},
          {"\x1b[8^", "scan 117"},
          {"\x1b[6^", "scan 118"},
          {"\x1b\x1b[12~", "scan 105"},
          {"\x1bOM", "char 13"}}},
        {"linux",
         {{"\x1b[[A", "scan 59"},
          {"\x1b[[E", "scan 63"},
          {"\x1b[1~", "scan 71"},
          {"\x1b[4~", "scan 79"},
          {"\x1b\t", "scan 15"},
          {"\x7f", "char 8"}}},
        {"vt220", {{"\x08", "char 8"}, {"\x7f", "char 8"}, {"\x1bOP", "scan 59"}}},
        // Keys nobody asked for vanish whole; typed UTF-8 becomes code page 437, and what
        // the PC cannot show is dropped.
        {"tmux-256color",
         {{"\x1b[1;2P"
           "a",
           "char 97"},
          {"\x1b[3;5~"
           "b",
           "char 98"},
          {"\xc3\xa9", "char 130"},
          {"\xc2\xa3", "char 156"},
          {"\xe2\x94\x80", "char 196"},
          {"\xe2\x82\xac"
           "c",
           "char 99"},
          {"\n", "char 13"},
          {"\r", "char 13"}}},
    };
    for (const auto& c : cases) {
        TmuxSession session(probeCommand(), {.term = c.term});
        ASSERT_TRUE(session.started()) << session.failure();
        ASSERT_TRUE(session.waitForRow(1, " terminal probe")) << c.term << session.dump();
        // The helper's messages do not name the terminal type, so the trace adds it to them.
        SCOPED_TRACE(c.term);
        expectKeys(session, c.keys, true);
    }
}

} // namespace
