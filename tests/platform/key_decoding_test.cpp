#include "platform/key_decoding.hpp"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>

namespace {

using platform::Key;
namespace scan = platform::scan;

TEST(KeyBindings, EveryExtendedKeyTheProgramKnowsHasATerminfoNameAndASequence) {
    const int codes[] = {
        scan::ShiftTab, scan::F1,    scan::F2,      scan::F3,       scan::F4,
        scan::F5,       scan::F6,    scan::F7,      scan::F8,       scan::F9,
        scan::F10,      scan::Home,  scan::Up,      scan::PgUp,     scan::Left,
        scan::Right,    scan::End,   scan::Down,    scan::PgDn,     scan::Ins,
        scan::Del,      scan::AltF2, scan::CtrlEnd, scan::CtrlPgDn, scan::CtrlPgUp};
    for (const int code : codes) {
        bool named = false;
        bool sent = false;
        for (const auto& binding : platform::keyBindings()) {
            if (binding.key == Key::scanCode(code)) {
                named = named || !binding.capability.empty();
                sent = sent || !binding.sequences[0].empty();
            }
        }
        EXPECT_TRUE(named && sent) << "scan code " << code;
    }
}

// curses reads sequences through one tree: a sequence bound twice, or one that starts another,
// would make a key unreachable.
TEST(KeyBindings, SequencesAreUnambiguous) {
    std::map<std::string, Key> owner;
    for (const auto& binding : platform::keyBindings()) {
        for (const auto sequence : binding.sequences) {
            if (sequence.empty()) {
                continue;
            }
            EXPECT_EQ(sequence.front(), '\x1b');
            const auto [it, fresh] = owner.emplace(std::string(sequence), binding.key);
            EXPECT_TRUE(fresh || it->second == binding.key)
                << "bound twice: " << sequence.substr(1);
        }
    }
    for (const auto& [a, keyA] : owner) {
        for (const auto& [b, keyB] : owner) {
            EXPECT_FALSE(a != b && b.starts_with(a)) << a.substr(1) << " starts " << b.substr(1);
        }
    }
}

TEST(KeyBindings, CharactersBecomeKeys) {
    struct Case {
        char32_t typed;
        std::optional<Key> key;
    };
    const Case cases[] = {
        {U'\r', Key::character(13)},
        {U'\n', Key::character(13)},
        {U'\x7F', Key::character(8)},
        {U'\b', Key::character(8)},
        {U'\t', Key::character(9)},
        {U'\x1b', Key::character(27)},
        {U'\x01', Key::character(1)},
        {U'a', Key::character('a')},
        {U'~', Key::character('~')},
        {U'\u00E9', Key::character(130)},
        {U'\u2500', Key::character(196)},
        {U'\u00A0', Key::character(255)},
        {U'\0', std::nullopt},
        {U'\u0085', std::nullopt},
        {U'\u20AC', std::nullopt},
        // Glyphs of control codes typed or pasted are text, never Escape, Enter or Tab.
        {U'\u2190', std::nullopt},
        {U'\u266A', std::nullopt},
        {U'\u25CB', std::nullopt},
        {U'\u2302', Key::character(127)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::keyForCharacter(c.typed), c.key) << static_cast<unsigned>(c.typed);
    }
}

TEST(KeyBindings, AltWithALetterOrDigitIsThePcsExtendedKey) {
    struct Case {
        char32_t typed;
        std::optional<Key> key;
    };
    const Case cases[] = {
        {U'q', Key::scanCode(16)}, {U'A', Key::scanCode(30)},  {U'x', Key::scanCode(45)},
        {U'm', Key::scanCode(50)}, {U'1', Key::scanCode(120)}, {U'0', Key::scanCode(129)},
        {U';', std::nullopt},      {U'\u00E9', std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::altKeyFor(c.typed), c.key) << static_cast<unsigned>(c.typed);
    }
}

} // namespace
