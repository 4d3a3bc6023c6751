/*
 * Drives forms::editRegion and forms::editField with queued keys and checks what they leave
 * behind. A test paints fields on a console, queues its keys, usually ending with one the editor
 * hands back, and runs the edit to its return. It then compares the returned code, the screen's
 * text and colours, the cursor, the number of tones and the keys still unread. Table tests build a
 * new console for each case, so nothing typed in one case reaches the next. Fields are known to
 * the editor by their colours on the screen, which is why the painting order and the current
 * colour matter here.
 */
#include "dbkit/session_defaults.hpp"
#include "forms/field_editor.hpp"
#include "forms/layout.hpp"
#include "support/console_fixture.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using forms::EditRegion;
using forms::LayoutItem;
using platform::Key;
namespace element = session::element;
namespace scan = platform::scan;

// Character keys and scan codes are separate kinds of key, so a number means different things
// through ch and sc; some control characters, such as 28 and 29, also move the cursor.
Key ch(int c) {
    return Key::character(c);
}
Key sc(int s) {
    return Key::scanCode(s);
}
const Key Tab = ch(9);
const Key Enter = ch(platform::EnterChar);
const Key Escape = ch(platform::EscapeChar);
const Key Backspace = ch(8);
const Key Right = sc(scan::Right);
const Key Left = sc(scan::Left);
const Key ShiftTab = sc(scan::ShiftTab);
const Key Home = sc(scan::Home);
const Key End = sc(scan::End);
const Key Del = sc(scan::Del);
const Key CtrlEnd = sc(scan::CtrlEnd);
// Ends an edit so that a test can look at where the editor stood.
const Key Finish = sc(scan::F10);

// The cast keeps a byte above 127 from becoming a negative key code where char is signed.
std::vector<Key> typed(std::string_view text) {
    std::vector<Key> keys;
    for (char c : text) {
        keys.push_back(ch(static_cast<unsigned char>(c)));
    }
    return keys;
}

// A cursor cell, counted as the screen counts it. Equality and the stream operator let the test
// macros compare positions and print both when they differ.
struct Position {
    int row = 0;
    int column = 0;
    friend bool operator==(Position, Position) = default;
    friend std::ostream& operator<<(std::ostream& out, Position p) {
        return out << "(" << p.row << ", " << p.column << ")";
    }
};

// A six-row region, rows 3 to 8 and columns 10 to 40, with fields of every kind and fields
// just outside it that the editor must never reach.
constexpr EditRegion FormRegion{3, 8, 10, 40};
// Inside the region lie four fields: "name" at row 3, columns 12 to 15; "num" at row 3, columns 20
// to 22; "up" at row 5, columns 15 to 19; and "last" at row 8, columns 30 and 31. Rows 4, 6 and 7
// have none, and "Up:" is a label that must be passed over. The expected positions in the tests
// below follow from these numbers, so moving a field here changes them.
constexpr LayoutItem Form[] = {
    {1, 3, 4, "", "Name:"},    {7, 3, 8, "leftout", " "},     {7, 3, 12, "name", "    "},
    {9, 3, 20, "num", "   "},  {7, 3, 45, "rightout", "   "}, {1, 5, 10, "", "Up:"},
    {8, 5, 15, "up", "     "}, {7, 8, 30, "last", "  "},      {7, 10, 12, "below", "   "},
};

class FieldEditor : public ::testing::Test {
  protected:
    // The keys only wait in the queue; they are read once the edit is started.
    void press(const std::vector<Key>& keys) {
        for (const auto& key : keys) {
            f.keys.press(key);
        }
    }
    // Paints one field on the status line, the way callers of editField show a lone field.
    void paintLoneField(int element, std::string_view text, int column = 10) {
        forms::useElement(f.console, element);
        f.screen.write(25, column, text);
        // Going back to the normal colour means the editor cannot rely on the current colour and
        // has to take the field's from the screen.
        forms::useElement(f.console, element::Normal);
    }
    testing_support::ConsoleFixture f;
};

// Checks where each key takes the cursor. For example, Enter at row 3, column 12 skips "num" on
// the same row and lands on "up" at row 5, while four typed letters fill columns 12 to 15 and move
// on to column 20. A move that cannot be made, such as a fourth Right in the four-cell field,
// leaves the cursor in place and sounds one tone.
TEST_F(FieldEditor, MovesBetweenTheFieldsOfARegion) {
    struct Case {
        const char* what;
        Position start;
        std::vector<Key> keys;
        Position end;
        std::size_t tones = 0;
    };
    const std::vector<Case> cases = {
        {"Tab to the next field on the row", {3, 12}, {Tab}, {3, 20}},
        {"Tab to the next row", {3, 20}, {Tab}, {5, 15}},
        {"Tab from the middle of a field", {3, 12}, {Right, Right, Tab}, {3, 20}},
        {"Tab on the last field wraps", {8, 30}, {Tab}, {3, 12}},
        {"Shift+Tab to the previous field's first cell", {5, 15}, {ShiftTab}, {3, 20}},
        {"Shift+Tab from the middle of a field", {5, 15}, {Right, ShiftTab}, {3, 20}},
        {"Shift+Tab on the first field wraps", {3, 12}, {ShiftTab}, {8, 30}},
        {"Home", {8, 30}, {Home}, {3, 12}},
        {"Home from inside the first field", {3, 12}, {Right, Home}, {3, 12}},
        {"End", {3, 12}, {End}, {8, 30}},
        {"Enter past the rest of the row", {3, 12}, {Enter}, {5, 15}},
        {"Enter to a field on the row below", {3, 20}, {Enter}, {5, 15}},
        {"Enter over rows without fields", {5, 15}, {Enter}, {8, 30}},
        {"Enter on the bottom row wraps", {8, 30}, {Enter}, {3, 12}},
        {"Right", {3, 12}, {Right, Right, Right}, {3, 15}},
        {"Right on the last cell", {3, 12}, {Right, Right, Right, Right}, {3, 15}, 1},
        {"28 is Right", {3, 12}, {ch(28)}, {3, 13}},
        {"Left on the first cell", {3, 12}, {Left}, {3, 12}, 1},
        {"Left, Backspace and 29",
         {3, 12},
         {Right, Right, Right, Left, Backspace, ch(29)},
         {3, 12}},
        {"Backspace on the first cell", {5, 15}, {Backspace}, {5, 15}, 1},
        {"typing through a field's last cell", {3, 12}, typed("abcd"), {3, 20}},
        {"typing through the last field's last cell", {8, 30}, typed("ab"), {3, 12}},
    };
    for (const auto& c : cases) {
        testing_support::ConsoleFixture fresh;
        forms::paintLayout(fresh.console, Form);
        for (const auto& key : c.keys) {
            fresh.keys.press(key);
        }
        fresh.keys.press(Finish);
        EXPECT_EQ(forms::editRegion(fresh.console, FormRegion, c.start.row, c.start.column),
                  scan::F10)
            << c.what;
        EXPECT_EQ((Position{fresh.screen.cursorRow(), fresh.screen.cursorColumn()}), c.end)
            << c.what;
        EXPECT_EQ(fresh.tone.count(), c.tones) << c.what;
        // Nothing left unread shows that the edit went on through the case's keys and ended at
        // Finish, not earlier.
        EXPECT_EQ(fresh.keys.left(), 0u) << c.what;
        // The current field is the one under the cursor, from its first cell.
        const auto& field = fresh.console.field;
        EXPECT_EQ(field.row, c.end.row) << c.what;
        EXPECT_LE(field.firstColumn, c.end.column) << c.what;
        EXPECT_GT(field.firstColumn + field.width, c.end.column) << c.what;
        // A change of colour just left of firstColumn proves it is the field's real edge; the two
        // checks above would also pass for a later cell.
        EXPECT_NE(fresh.screen.attributeAt(field.row, field.firstColumn - 1),
                  fresh.screen.attributeAt(field.row, field.firstColumn))
            << c.what;
    }
}

// Checks which characters each kind of field takes and how it stores them. A refused character
// sounds a tone and leaves the cursor where it is: in a number field "a1B'2;" loses a, B, the
// apostrophe and the semicolon, giving "12" and four tones. The last two lie just outside the
// ASCII range from "(" to ":". Capitals affect letters alone, so "{" and "~" stay as typed.
TEST_F(FieldEditor, TypingFollowsTheFieldsKind) {
    struct Case {
        int element;
        std::string keys;
        std::string shown;
        std::size_t tones;
    };
    const std::vector<Case> cases = {
        {element::NumberField, "1.5", "1.5", 0},
        {element::NumberField, "12/31", "12/31", 0},
        {element::NumberField, "()*+,-./09: ", "()*+,-./09: ", 0},
        {element::NumberField, "a1B'2;", "12", 4},
        {element::UpperField, "smith", "SMITH", 0},
        {element::UpperField, "a{z`~", "A{Z`~", 0},
        {element::TextField, "smith", "smith", 0},
        {element::TextField,
         "x\x01\x1f"
         "y",
         "xy", 2},
        {element::TextField, "\x7f\x80\xff", "\x7f\x80\xff", 0},
    };
    // Twelve cells, exactly the length of the longest input, "()*+,-./09: ", which therefore fills
    // the field without overwriting its start.
    const std::string blanks(12, ' ');
    for (const auto& c : cases) {
        testing_support::ConsoleFixture fresh;
        forms::useElement(fresh.console, c.element);
        fresh.screen.write(25, 10, blanks);
        fresh.keys.type(c.keys).press(Finish);
        EXPECT_EQ(forms::editField(fresh.console, 25, 10, 40), scan::F10) << c.keys;
        auto shown = c.shown;
        // The field's text comes back at full width, so the expected text is padded with blanks to
        // match.
        shown.resize(blanks.size(), ' ');
        EXPECT_EQ(forms::readFieldText(fresh.console), shown) << c.keys;
        EXPECT_EQ(fresh.tone.count(), c.tones) << c.keys;
        // Typing must keep the field's colour in its cells, because the colour is what marks them
        // as a field.
        for (int column = 10; column < 22; ++column) {
            EXPECT_EQ(fresh.screen.attributeAt(25, column), fresh.attribute(c.element))
                << c.keys << " at " << column;
        }
        // The editor leaves the field's colours current.
        EXPECT_EQ(fresh.screen.attribute(), fresh.attribute(c.element)) << c.keys;
    }
}

// Starts in "name" and tabs to "num", where x is refused with the one tone and 5 is kept. The next
// Tab reaches "up", which turns ab into AB. Two Shift+Tabs go back through "num" to "name", where
// q stays in lower case, so the kind is taken anew on each arrival, in either direction.
TEST_F(FieldEditor, TheFieldKindFollowsTheCursorFromFieldToField) {
    forms::paintLayout(f.console, Form);
    press({Tab});
    press(typed("x5"));
    press({Tab});
    press(typed("ab"));
    press({ShiftTab, ShiftTab});
    press(typed("q"));
    press({Finish});
    EXPECT_EQ(forms::editRegion(f.console, FormRegion, 3, 12), scan::F10);
    EXPECT_EQ(f.screen.text(3, 12, 4), "q   ");
    EXPECT_EQ(f.screen.text(3, 20, 3), "5  ");
    EXPECT_EQ(f.screen.text(5, 15, 5), "AB   ");
    EXPECT_EQ(f.tone.count(), 1u);
    EXPECT_EQ(f.screen.attribute(), f.attribute(element::TextField));
}

// Del closes the gap from the right, blanks the last cell and leaves the cursor in place: with the
// cursor on B, two Dels turn ABCD into ACD and then AD. Ctrl+End blanks from the cursor on.
TEST_F(FieldEditor, DelAndCtrlEndWorkFromTheCursorToTheFieldsEnd) {
    struct Case {
        const char* what;
        std::vector<Key> keys;
        std::string shown;
        int column;
    };
    const std::vector<Case> cases = {
        {"Del on the third cell", {Right, Right, Del}, "ABD ", 12},
        {"Del on the first cell", {Del}, "BCD ", 10},
        {"Del on the last cell", {Right, Right, Right, Del}, "ABC ", 13},
        {"Del twice", {Right, Del, Del}, "AD  ", 11},
        {"Ctrl+End on the first cell", {CtrlEnd}, "    ", 10},
        {"Ctrl+End on the third cell", {Right, Right, CtrlEnd}, "AB  ", 12},
    };
    for (const auto& c : cases) {
        testing_support::ConsoleFixture fresh;
        forms::useElement(fresh.console, element::TextField);
        fresh.screen.write(25, 10, "ABCD");
        forms::useElement(fresh.console, element::Normal);
        // A neighbour in the normal colour, right after the field: if Del shifted beyond the
        // field's end, this x would be pulled into it.
        fresh.screen.write(25, 14, "x");
        for (const auto& key : c.keys) {
            fresh.keys.press(key);
        }
        fresh.keys.press(Finish);
        EXPECT_EQ(forms::editField(fresh.console, 25, 10, 40), scan::F10) << c.what;
        // Five cells are read, the field's four and the neighbour.
        EXPECT_EQ(fresh.screen.text(25, 10, 5), c.shown + "x") << c.what;
        EXPECT_EQ(fresh.screen.cursorColumn(), c.column) << c.what;
        EXPECT_EQ(fresh.screen.attributeAt(25, 13), fresh.attribute(element::TextField)) << c.what;
        EXPECT_EQ(fresh.screen.attributeAt(25, 14), fresh.attribute(element::Normal)) << c.what;
        EXPECT_EQ(fresh.tone.count(), 0u) << c.what;
    }
}

// The caller acts on these keys, so the edit must return their code at once, with the text typed
// so far in the field, the cursor hidden and no tone.
TEST_F(FieldEditor, KeysItDoesNotHandleEndTheEditAndAreReturned) {
    std::vector<int> codes = {scan::PgDn, scan::PgUp,  scan::Up,       scan::Down,
                              scan::Ins,  scan::AltF2, scan::CtrlPgDn, scan::CtrlPgUp};
    // Relies on the function keys' scan codes being consecutive.
    for (int code = scan::F1; code <= scan::F10; ++code) {
        codes.push_back(code);
    }
    for (int code : codes) {
        testing_support::ConsoleFixture fresh;
        forms::useElement(fresh.console, element::UpperField);
        fresh.screen.write(25, 10, "    ");
        fresh.keys.type("ab").scan(code).type("c");
        EXPECT_EQ(forms::editField(fresh.console, 25, 10, 40), code);
        EXPECT_EQ(forms::readFieldText(fresh.console), "AB  ") << code;
        // The c typed after the key must stay in the queue for whoever reads next.
        EXPECT_EQ(fresh.keys.left(), 1u) << code;
        EXPECT_FALSE(fresh.screen.cursorVisible()) << code;
        EXPECT_EQ(fresh.tone.count(), 0u) << code;
    }
}

// Escape does not restore the field's former text; a caller that wants to drop the edit has to
// ignore what is on the screen.
TEST_F(FieldEditor, EscapeReturnsAtOnceAndLeavesWhatWasTyped) {
    forms::paintLayout(f.console, Form);
    press(typed("ab"));
    press({Escape});
    press(typed("c"));
    EXPECT_EQ(forms::editRegion(f.console, FormRegion, 3, 12), platform::EscapeChar);
    EXPECT_EQ(f.screen.text(3, 12, 4), "ab  ");
    EXPECT_EQ(f.keys.left(), 1u);
}

// In a region of several rows Enter moves on to a later row or wraps, but with one row there is
// nowhere to go, so it ends the edit and is returned.
TEST_F(FieldEditor, EnterEndsOnlyAOneRowRegion) {
    paintLoneField(element::TextField, "    ");
    f.keys.type("a").enter();
    EXPECT_EQ(forms::editField(f.console, 25, 10, 40), platform::EnterChar);
    EXPECT_EQ(forms::readFieldText(f.console), "a   ");

    forms::paintLayout(f.console, Form);
    f.keys.enter();
    // Row 3 holds two fields here, yet Enter returns from the first: the region's height decides,
    // not the number of fields.
    EXPECT_EQ(forms::editRegion(f.console, EditRegion{3, 3, 10, 40}, 3, 12), platform::EnterChar);
}

// With no other field to go to, filling the last cell and each of the four movement keys lead back
// to column 10. The z then overwrites the a and the cursor stops at column 11. Coming back is a
// normal move, so no tone sounds.
TEST_F(FieldEditor, ALoneFieldKeepsComingBackToItself) {
    paintLoneField(element::TextField, "    ");
    press(typed("abcd"));
    press({Tab, ShiftTab, Home, End});
    press(typed("z"));
    press({Finish});
    EXPECT_EQ(forms::editField(f.console, 25, 10, 40), scan::F10);
    EXPECT_EQ(forms::readFieldText(f.console), "zbcd");
    EXPECT_EQ(f.screen.cursorColumn(), 11);
    EXPECT_EQ(f.tone.count(), 0u);
}

// A field's extent comes from the colours on the screen, cut to the region, and not from how it
// was painted. Two blanks and two more of one colour make a field of four, so the fifth letter
// wraps and abcde leaves "ebcd"; in two colours the third letter enters the second field.
TEST_F(FieldEditor, AFieldIsARunOfOneColourInsideTheRegion) {
    struct Case {
        const char* what;
        int drawnFrom;
        std::vector<std::pair<int, std::string_view>> pieces;
        int right;
        std::vector<Key> keys;
        int firstColumn;
        int width;
        std::string row; // from `drawnFrom` on
    };
    // In the last case the colour runs from column 8 to 13 but the region starts at 10, so End
    // must stop at column 10 and x lands in the third cell drawn.
    const std::vector<Case> cases = {
        {"two neighbours of one colour are one field",
         10,
         {{element::TextField, "  "}, {element::TextField, "  "}},
         40,
         typed("abcde"),
         10,
         4,
         "ebcd"},
        {"neighbours of two colours are two fields",
         10,
         {{element::TextField, "  "}, {element::UpperField, "  "}},
         40,
         typed("abc"),
         12,
         2,
         "abC "},
        {"a field ends at the region's right column",
         10,
         {{element::TextField, "        "}},
         13,
         typed("abcde"),
         10,
         4,
         "ebcd    "},
        {"a field found backwards starts no further left than the region",
         8,
         {{element::TextField, "      "}},
         40,
         {End, ch('x')},
         10,
         4,
         "  x   "},
    };
    for (const auto& c : cases) {
        testing_support::ConsoleFixture fresh;
        int column = c.drawnFrom;
        // Lays the pieces side by side without a gap, so the colour alone can separate them.
        for (const auto& [pieceElement, text] : c.pieces) {
            forms::useElement(fresh.console, pieceElement);
            fresh.screen.write(25, column, text);
            column += static_cast<int>(text.size());
        }
        for (const auto& key : c.keys) {
            fresh.keys.press(key);
        }
        fresh.keys.press(Finish);
        EXPECT_EQ(forms::editField(fresh.console, 25, 10, c.right), scan::F10) << c.what;
        EXPECT_EQ(fresh.console.field.firstColumn, c.firstColumn) << c.what;
        EXPECT_EQ(fresh.console.field.width, c.width) << c.what;
        // Read from where the drawing began, which may be left of the region, so a change to cells
        // outside it would show too.
        EXPECT_EQ(fresh.screen.text(25, c.drawnFrom, static_cast<int>(c.row.size())), c.row)
            << c.what;
    }
}

// Callers must give a region with a field in it; one without must still not hang the program.
TEST_F(FieldEditor, ARegionWithoutFieldsEndsTheEditInsteadOfHanging) {
    struct Case {
        const char* what;
        EditRegion region;
        Key key;
    };
    // Nothing is painted, so each search runs out of region. The last two regions also test the
    // bounds of the search: one has its top below its bottom, the other goes past the screen's
    // edges on each side.
    const std::vector<Case> cases = {
        {"Tab", FormRegion, Tab},
        {"Enter", FormRegion, Enter},
        {"Shift+Tab", FormRegion, ShiftTab},
        {"Home", FormRegion, Home},
        {"End", FormRegion, End},
        {"Tab in an upside-down region", EditRegion{8, 3, 10, 40}, Tab},
        {"End in a region reaching off the screen", EditRegion{-5, 40, -5, 200}, End},
    };
    // A normal colour other than the screen's own light grey on black, so that cells off the
    // screen could pass for field cells.
    auto block = dbkit::defaultSessionBlock();
    block.backgroundColours[element::Normal] = 1;
    for (const auto& c : cases) {
        testing_support::ConsoleFixture fresh(block);
        fresh.keys.press(c.key).type("a");
        // Escape was not pressed: its code is what the editor returns when it finds no field, so a
        // caller sees the same result as for a cancelled edit.
        EXPECT_EQ(forms::editRegion(fresh.console, c.region, 3, 12), platform::EscapeChar)
            << c.what;
        // The a is still unread, so the edit gave up on the first key.
        EXPECT_EQ(fresh.keys.left(), 1u) << c.what;
    }
}

// Records where the cursor stands, and whether it shows, each time the editor waits.
class CursorWatchingKeys final : public platform::KeySource {
  public:
    // Keeps references to the screen and the key source, so both must outlive this object.
    CursorWatchingKeys(const platform::ScreenBuffer& screen, platform::KeySource& keys)
        : screen_(screen), keys_(keys) {}
    std::optional<Key> poll() override { return keys_.poll(); }
    Key wait() override {
        // Recorded before the wait is passed on, so an entry shows the screen as it stands while
        // the editor is waiting, not after the key has acted.
        seen.push_back({screen_.cursorVisible(), {screen_.cursorRow(), screen_.cursorColumn()}});
        return keys_.wait();
    }
    std::vector<std::pair<bool, Position>> seen;

  private:
    const platform::ScreenBuffer& screen_;
    platform::KeySource& keys_;
};

// The console built here shares the fixture's screen, tones and session block but reads its keys
// through the watcher. Four keys give four waits: at column 12 for a, 13 for b, 14 for Tab and 20
// for Finish.
TEST_F(FieldEditor, TheCursorShowsOnTheCellBeingEditedWhileItWaits) {
    forms::paintLayout(f.console, Form);
    CursorWatchingKeys keys(f.screen, f.keys);
    forms::Console console{f.screen, keys, f.tone, f.block};
    press(typed("ab"));
    press({Tab, Finish});
    EXPECT_EQ(forms::editRegion(console, FormRegion, 3, 12), scan::F10);
    EXPECT_EQ(keys.seen, (std::vector<std::pair<bool, Position>>{
                             {true, {3, 12}}, {true, {3, 13}}, {true, {3, 14}}, {true, {3, 20}}}));
}

} // namespace
