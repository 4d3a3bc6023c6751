#include "forms/field_editor.hpp"

#include "forms/status_line.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace forms {
namespace {

using platform::Key;
namespace scan = platform::scan;

constexpr int BackspaceChar = 8;
constexpr int TabChar = 9;
constexpr int CursorRightChar = 28;
constexpr int CursorLeftChar = 29;

struct Position {
    int row = 1;
    int column = 1;
};

// The editor's working state; the current field itself lives in `console.field`.
struct Editor {
    Console& console;
    EditRegion region;
    int column = 1;
    std::uint8_t attribute = 0;
    bool numberField = false;
    bool upperField = false;

    int row() const { return console.field.row; }
    int firstColumn() const { return console.field.firstColumn; }
    int lastColumn() const { return console.field.firstColumn + console.field.width - 1; }
    platform::ScreenBuffer& screen() { return console.screen; }
};

// Cells outside the screen have no colour to find a field by.
EditRegion onScreen(EditRegion region) {
    region.top = std::max(region.top, 1);
    region.bottom = std::min(region.bottom, platform::ScreenBuffer::Rows);
    region.left = std::max(region.left, 1);
    region.right = std::min(region.right, platform::ScreenBuffer::Columns);
    return region;
}

void measureField(Editor& editor, Position first) {
    auto& screen = editor.screen();
    screen.showCursor(false);
    editor.attribute = screen.attributeAt(first.row, first.column);
    // The cell under the cursor always counts, so a field is never empty.
    int width = 1;
    while (first.column + width <= editor.region.right &&
           screen.attributeAt(first.row, first.column + width) == editor.attribute) {
        ++width;
    }
    editor.console.field = {first.row, first.column, width};
    editor.column = first.column;
    screen.setAttribute(editor.attribute);
    const auto& block = editor.console.block;
    editor.numberField = editor.attribute == elementAttribute(block, session::element::NumberField);
    editor.upperField = editor.attribute == elementAttribute(block, session::element::UpperField);
}

// Steps through the region's cells in reading order (`step` 1) or backwards (`step` -1) from
// `start`, wrapping at its edges, to the first field cell. One full pass at most: a region
// without a field cell gives none rather than a search that never ends.
std::optional<Position> findFieldCell(const Editor& editor, Position start, int step) {
    const auto& region = editor.region;
    const int width = region.right - region.left + 1;
    const int height = region.bottom - region.top + 1;
    if (width <= 0 || height <= 0) {
        return std::nullopt;
    }
    const int cells = width * height;
    // A start just past an edge is the first cell of the next row (or the last of the row
    // before), which is what the linear index gives.
    int index = (start.row - region.top) * width + (start.column - region.left);
    index = (index % cells + cells) % cells;
    const std::uint8_t normal = normalAttribute(editor.console);
    for (int examined = 0; examined < cells; ++examined) {
        const Position at{region.top + index / width, region.left + index % width};
        if (editor.console.screen.attributeAt(at.row, at.column) != normal) {
            return at;
        }
        index = (index + step + cells) % cells;
    }
    return std::nullopt;
}

// Each returns false when the region holds no field to go to.
bool nextField(Editor& editor, Position start) {
    useElement(editor.console, session::element::Normal);
    const auto first = findFieldCell(editor, start, 1);
    if (!first) {
        return false;
    }
    measureField(editor, *first);
    return true;
}

bool previousField(Editor& editor, Position start) {
    useElement(editor.console, session::element::Normal);
    const auto last = findFieldCell(editor, start, -1);
    if (!last) {
        return false;
    }
    const std::uint8_t attribute = editor.screen().attributeAt(last->row, last->column);
    Position first = *last;
    while (first.column > editor.region.left &&
           editor.screen().attributeAt(first.row, first.column - 1) == attribute) {
        --first.column;
    }
    measureField(editor, first);
    return true;
}

void cursorRight(Editor& editor) {
    if (editor.column < editor.lastColumn()) {
        ++editor.column;
    } else {
        errorTone(editor.console);
    }
}

void cursorLeft(Editor& editor) {
    if (editor.column > editor.firstColumn()) {
        --editor.column;
    } else {
        errorTone(editor.console);
    }
}

void deleteAtCursor(Editor& editor) {
    auto& screen = editor.screen();
    for (int c = editor.column; c < editor.lastColumn(); ++c) {
        screen.put(editor.row(), c, screen.characterAt(editor.row(), c + 1), editor.attribute);
    }
    screen.put(editor.row(), editor.lastColumn(), ' ', editor.attribute);
}

void blankToFieldEnd(Editor& editor) {
    for (int c = editor.column; c <= editor.lastColumn(); ++c) {
        editor.screen().put(editor.row(), c, ' ', editor.attribute);
    }
}

bool typable(const Editor& editor, int k) {
    if (k < 1 || k > 255) {
        return false;
    }
    if (editor.numberField) {
        return k == ' ' || (k >= '(' && k <= ':');
    }
    return k >= 32;
}

// Writes over the character at the cursor; the last cell of a field leads to the next field.
bool type(Editor& editor, int k) {
    if (!typable(editor, k)) {
        errorTone(editor.console);
        return true;
    }
    if (editor.upperField && k >= 'a' && k <= 'z') {
        k -= 32;
    }
    editor.screen().put(editor.row(), editor.column, static_cast<std::uint8_t>(k),
                        editor.attribute);
    if (editor.column < editor.lastColumn()) {
        ++editor.column;
        return true;
    }
    return nextField(editor, {editor.row(), editor.lastColumn() + 1});
}

// What an ordinary character does: an end key, or none to go on editing.
std::optional<EndKey> handleCharacter(Editor& editor, int k) {
    if (k == platform::EscapeChar) {
        return platform::EscapeChar;
    }
    editor.screen().showCursor(false);
    bool moved = true;
    switch (k) {
    case platform::EnterChar:
        if (editor.region.top == editor.region.bottom) {
            return platform::EnterChar;
        }
        moved = nextField(editor, {editor.row() + 1, editor.region.left});
        break;
    case BackspaceChar:
    case CursorLeftChar:
        cursorLeft(editor);
        break;
    case TabChar:
        moved = nextField(editor, {editor.row(), editor.lastColumn() + 1});
        break;
    case CursorRightChar:
        cursorRight(editor);
        break;
    default:
        moved = type(editor, k);
        break;
    }
    return moved ? std::nullopt : std::optional<EndKey>(platform::EscapeChar);
}

std::optional<EndKey> handleExtended(Editor& editor, int s) {
    editor.screen().showCursor(false);
    const auto& region = editor.region;
    bool moved = true;
    switch (s) {
    case scan::Del:
        deleteAtCursor(editor);
        break;
    case scan::ShiftTab:
        moved = previousField(editor, {editor.row(), editor.firstColumn() - 1});
        break;
    case scan::Home:
        moved = nextField(editor, {region.top, region.left});
        break;
    case scan::Right:
        cursorRight(editor);
        break;
    case scan::Left:
        cursorLeft(editor);
        break;
    case scan::End:
        moved = previousField(editor, {region.bottom, region.right});
        break;
    case scan::CtrlEnd:
        blankToFieldEnd(editor);
        break;
    default:
        return s;
    }
    return moved ? std::nullopt : std::optional<EndKey>(platform::EscapeChar);
}

} // namespace

EndKey editRegion(Console& console, EditRegion region, int startRow, int startColumn) {
    Editor editor{console, onScreen(region)};
    measureField(editor, {startRow, startColumn});
    for (;;) {
        console.screen.moveCursor(editor.row(), editor.column);
        console.screen.showCursor(true);
        const Key key = console.keys.wait();
        const auto end =
            key.extended ? handleExtended(editor, key.code) : handleCharacter(editor, key.code);
        if (end) {
            return *end;
        }
    }
}

EndKey editField(Console& console, int row, int left, int right) {
    return editRegion(console, EditRegion{row, row, left, right}, row, left);
}

std::string readFieldText(const Console& console) {
    return console.screen.text(console.field.row, console.field.firstColumn, console.field.width);
}

} // namespace forms
