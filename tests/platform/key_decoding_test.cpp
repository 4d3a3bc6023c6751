/*
 * Checks how terminal input becomes PC key events. The first tests look at the key table and at
 * the mapping of single characters; the later ones run a KeyDecoder, which keeps unfinished input
 * between calls. For those, decode plays a list of inputs into the decoder and collects what take
 * returns after each, and expectDecoded compares the events and requires that nothing is still
 * waiting.
 */
#include "platform/key_decoding.hpp"

#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace platform {

// GoogleTest finds this through the namespace of KeyEvent, so it must stay in platform. The words
// matter because one number can be two keys: character 45 is '-', scan code 45 is Alt+X.
void PrintTo(const KeyEvent& event, std::ostream* out) {
    if (event.resized) {
        *out << "resize";
    } else {
        *out << (event.key.extended ? "scan " : "char ") << event.key.code;
    }
}

} // namespace platform

namespace {

using platform::Key;
using platform::KeyDecoder;
using platform::KeyEvent;
namespace scan = platform::scan;

// What reaches the decoder, in order: bytes, "nothing came within the delay", or a resize.
struct Input {
    enum Kind { Bytes, Delay, Resize } kind = Bytes;
    std::string bytes;
};
// Delay and Resize alone name these ready inputs, while Input::Delay and Input::Resize are the
// kinds.
const Input Delay{Input::Delay, {}};
const Input Resize{Input::Resize, {}};
// A plain literal ends at its first zero byte, so byte 0 cannot be put into a case that way.
Input bytes(std::string text) {
    return {Input::Bytes, std::move(text)};
}

KeyEvent press(Key key) {
    return KeyEvent::press(key);
}
KeyEvent character(int code) {
    return KeyEvent::press(Key::character(code));
}
KeyEvent scanCode(int code) {
    return KeyEvent::press(Key::scanCode(code));
}
const KeyEvent Escape = character(27);

std::vector<KeyEvent> decode(KeyDecoder& decoder, const std::vector<Input>& inputs) {
    std::vector<KeyEvent> events;
    for (const auto& input : inputs) {
        switch (input.kind) {
        case Input::Bytes:
            for (const char byte : input.bytes) {
                decoder.feed(static_cast<std::uint8_t>(byte));
            }
            break;
        case Input::Delay:
            decoder.delayPassed();
            break;
        case Input::Resize:
            decoder.resized();
            break;
        }
        // One input may complete several keys or none, so the decoder is emptied before the next
        // input goes in.
        while (const auto event = decoder.take()) {
            events.push_back(*event);
        }
    }
    return events;
}

struct DecoderCase {
    const char* what;
    std::vector<Input> inputs;
    std::vector<KeyEvent> events;
};

void expectDecoded(KeyDecoder& decoder, const DecoderCase& c) {
    EXPECT_EQ(decode(decoder, c.inputs), c.events) << c.what;
    // Every case ends with nothing held back, so a key left waiting shows.
    EXPECT_FALSE(decoder.waiting()) << c.what;
}

TEST(KeyBindings, EveryExtendedKeyTheProgramKnowsHasATerminfoNameAndASequence) {
    const int codes[] = {
        scan::ShiftTab, scan::F1,    scan::F2,      scan::F3,       scan::F4,
        scan::F5,       scan::F6,    scan::F7,      scan::F8,       scan::F9,
        scan::F10,      scan::Home,  scan::Up,      scan::PgUp,     scan::Left,
        scan::Right,    scan::End,   scan::Down,    scan::PgDn,     scan::Ins,
        scan::Del,      scan::AltF2, scan::CtrlEnd, scan::CtrlPgDn, scan::CtrlPgUp};
    for (const int code : codes) {
        // The name and the sequence may stand in different bindings of the same key, so both flags
        // gather over the whole table.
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
            // emplace keeps the first owner of a sequence. A repeat is accepted when it belongs to
            // the same key.
            const auto [it, fresh] = owner.emplace(std::string(sequence), binding.key);
            EXPECT_TRUE(fresh || it->second == binding.key)
                << "bound twice: " << sequence.substr(1);
        }
    }
    for (const auto& [a, keyA] : owner) {
        for (const auto& [b, keyB] : owner) {
            // The loops meet each pair in both orders, so testing one direction is enough. A
            // string starts with itself, hence a != b.
            EXPECT_FALSE(a != b && b.starts_with(a)) << a.substr(1) << " starts " << b.substr(1);
        }
    }
}

TEST(KeyBindings, CharactersBecomeKeys) {
    struct Case {
        char32_t typed;
        std::optional<Key> key;
    };
    // U+2190 is the glyph of byte 27, so a plain code page lookup would turn pasted text into
    // Escape. U+2302 may give 127, because the delete code U+007F has already become Backspace, 8.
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
    // Letter codes follow the rows of the PC keyboard, not the alphabet, and both cases give the
    // same code. The digits start with 1 at 120 and end with 0 at 129.
    const Case cases[] = {
        {U'q', Key::scanCode(16)}, {U'A', Key::scanCode(30)},  {U'x', Key::scanCode(45)},
        {U'm', Key::scanCode(50)}, {U'1', Key::scanCode(120)}, {U'0', Key::scanCode(129)},
        {U';', std::nullopt},      {U'\u00E9', std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::altKeyFor(c.typed), c.key) << static_cast<unsigned>(c.typed);
    }
}

TEST(KeyDecoder, EscapeWaitsForTheDelayToKnowWhetherASequenceFollows) {
    KeyDecoder decoder;
    decoder.feed(27);
    // While this is true the caller must report the delay through delayPassed; with no further
    // input the held Escape would not come out otherwise.
    EXPECT_TRUE(decoder.waiting());
    EXPECT_FALSE(decoder.take());
    decoder.delayPassed();
    EXPECT_EQ(decoder.take(), Escape);
    EXPECT_FALSE(decoder.waiting());
}

TEST(KeyDecoder, EscapeAltAndCharacters) {
    // Some literals are split because a hex escape takes in every hex digit after it: "\x1b"
    // joined to "1" would be read as one number. In the broken UTF-8 case 0xC3 is dropped when 'a'
    // follows, but the 'a' itself is kept; the stray 0xA9 and the overlong pair 0xC0 0xAF vanish
    // as well.
    const DecoderCase cases[] = {
        {"Escape alone", {bytes("\x1b"), Delay}, {Escape}},
        {"Escape twice, each alone",
         {bytes("\x1b"), Delay, bytes("\x1b"), Delay},
         {Escape, Escape}},
        {"two Escapes within the delay", {bytes("\x1b\x1b"), Delay}, {Escape, Escape}},
        {"a letter within the delay is Alt", {bytes("\x1bx")}, {scanCode(45)}},
        {"either case", {bytes("\x1bQ")}, {scanCode(16)}},
        {"a digit within the delay is Alt",
         {bytes("\x1b"
                "1")},
         {scanCode(120)}},
        {"a letter after the delay", {bytes("\x1b"), Delay, bytes("x")}, {Escape, character('x')}},
        {"Alt+O, the start of many sequences", {bytes("\x1bO"), Delay}, {scanCode(24)}},
        {"Alt with what has no Alt key is nothing", {bytes("\x1b;x")}, {character('x')}},
        {"Alt+Backspace and Alt+Enter are nothing", {bytes("\x1b\x7f\x1b\ry")}, {character('y')}},
        {"Escape, then Alt", {bytes("\x1b\x1bx")}, {Escape, scanCode(45)}},
        {"Alt with a UTF-8 character is nothing",
         {bytes("\x1b\xc3\xa9"
                "z")},
         {character('z')}},
        {"Alt with a UTF-8 character still coming waits for it",
         {bytes("\x1b\xc3"), bytes("\xa9"
                                   "z")},
         {character('z')}},
        {"control characters",
         {bytes("\r\n\t\x08\x7f\x1c\x13")},
         {character(13), character(13), character(9), character(8), character(8), character(28),
          character(19)}},
        {"UTF-8 becomes code page 437",
         {bytes("\xc3\xa9\xe2\x94\x80")},
         {character(130), character(196)}},
        {"what the PC lacks is dropped",
         {bytes("\xe2\x82\xac"
                "c")},
         {character('c')}},
        {"broken UTF-8 is dropped",
         {bytes("\xc3"
                "a"
                "\xa9"
                "b"
                "\xc0\xaf"
                "c")},
         {character('a'), character('b'), character('c')}},
        {"a character cut short", {bytes("\xe2\x94"), Delay, bytes("d")}, {character('d')}},
    };
    for (const auto& c : cases) {
        // A new decoder for each case, so bytes held back by a failing case cannot spoil the next.
        KeyDecoder decoder;
        expectDecoded(decoder, c);
    }
}

TEST(KeyDecoder, EverySequenceOfTheKeyTableGivesItsKeyAtOnce) {
    for (const auto& binding : platform::keyBindings()) {
        for (const auto sequence : binding.sequences) {
            if (sequence.empty()) {
                continue;
            }
            KeyDecoder decoder;
            const std::string text(sequence);
            // No Delay is fed, so the key must come out on the last byte. That can work because no
            // sequence in the table starts another.
            EXPECT_EQ(decode(decoder, {bytes(text)}), std::vector{press(binding.key)})
                << text.substr(1);
            EXPECT_FALSE(decoder.waiting()) << text.substr(1);
        }
    }
}

TEST(KeyDecoder, UnknownSequencesVanishWhole) {
    // A sequence is swallowed up to its final byte: in Escape [1;2P that is P, so the 'a' after it
    // is ordinary text and "1;2P" never appears as typed. An Escape inside a sequence drops what
    // came before and starts afresh, so Escape [1; followed by Escape OP gives just F1.
    const DecoderCase cases[] = {
        {"Shift+F1",
         {bytes("\x1b[1;2P"
                "a")},
         {character('a')}},
        {"Ctrl+Del",
         {bytes("\x1b[3;5~"
                "b")},
         {character('b')}},
        {"an unknown SS3 key",
         {bytes("\x1bOz"
                "c")},
         {character('c')}},
        {"an rxvt shifted key",
         {bytes("\x1b[2$"
                "d")},
         {character('d')}},
        {"cut short", {bytes("\x1b[1;2"), Delay, bytes("e")}, {character('e')}},
        {"Escape and [ alone", {bytes("\x1b["), Delay}, {}},
        {"broken off by Escape", {bytes("\x1b[1\x1b"), Delay}, {Escape}},
        {"broken off by a key", {bytes("\x1b[1;\x1bOP")}, {scanCode(scan::F1)}},
        {"between keys",
         {bytes("\x1b[A\x1b[99;9z\x1b[B")},
         {scanCode(scan::Up), scanCode(scan::Down)}},
    };
    for (const auto& c : cases) {
        KeyDecoder decoder;
        expectDecoded(decoder, c);
    }
}

// The resize comes out at once, ahead of the key half received, and the held bytes stay. It does
// not count as the delay either: Escape, a resize and then x is still Alt+X, scan code 45.
TEST(KeyDecoder, AResizeInTheMiddleTakesItsPlaceAndLeavesTheKeyWhole) {
    const KeyEvent resize = KeyEvent::resize();
    const DecoderCase cases[] = {
        {"between keys",
         {bytes("a"), Resize, bytes("b")},
         {character('a'), resize, character('b')}},
        {"inside a sequence", {bytes("\x1b["), Resize, bytes("A")}, {resize, scanCode(scan::Up)}},
        {"after Escape, then a letter",
         {bytes("\x1b"), Resize, bytes("x")},
         {resize, scanCode(45)}},
        {"after Escape alone", {bytes("\x1b"), Resize, Delay}, {resize, Escape}},
        {"inside an unknown sequence",
         {bytes("\x1b[1;2"), Resize, bytes("Pf")},
         {resize, character('f')}},
        {"inside a character", {bytes("\xc3"), Resize, bytes("\xa9")}, {resize, character(130)}},
    };
    for (const auto& c : cases) {
        KeyDecoder decoder;
        expectDecoded(decoder, c);
    }
}

TEST(KeyDecoder, TheTerminalsOwnDescriptionComesFirst) {
    // The Linux console sends Escape Tab for Shift+Tab; a terminal may give a common sequence
    // to another key.
    const platform::KeySequence described[] = {{"\x1b\t", Key::scanCode(scan::ShiftTab)},
                                               {"\x1b[1~", Key::scanCode(scan::Ins)},
                                               {"\x08", Key::scanCode(scan::Del)}};
    // Described sequences win over the common table, so Escape [1~ is Ins here, while Escape [4~,
    // not described, is still End. The description of the single byte 0x08 has no effect: it stays
    // Backspace, not Del.
    KeyDecoder decoder(described);
    expectDecoded(decoder, {"described",
                            {bytes("\x1b\t\x1b[1~\x1b[4~\x08")},
                            {scanCode(scan::ShiftTab), scanCode(scan::Ins), scanCode(scan::End),
                             character(8)}});
    // Without the description Escape Tab is Alt+Tab, which the PC has no key for.
    KeyDecoder common;
    // Escape [1~ now has its common meaning, Home.
    expectDecoded(common, {"common", {bytes("\x1b\t\x1b[1~")}, {scanCode(scan::Home)}});
}

} // namespace
