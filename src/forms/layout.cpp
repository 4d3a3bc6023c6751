/*
 * Paints tables of screen items, steps through the named ones as fields, and draws or clears a
 * frame box. Each step of a walk moves console.field, so text read through it later belongs to the
 * item reached last. Painting and clearing leave the screen's current attribute changed when they
 * return.
 */
#include "forms/layout.hpp"

#include <algorithm>
#include <string>

namespace forms {

void paintLayout(Console& console, ScreenLayout layout) {
    for (const auto& item : layout) {
        useElement(console, item.element);
        const int length = static_cast<int>(item.text.size());
        // Centring rounds half up: the 40-character title lands on column 20. A text too long
        // to centre starts at column 1 rather than wherever the cursor happened to be.
        const int column = item.col == 0 ? std::max(1, (79 - length + 1) / 2) : item.col;
        hideCursorAt(console, item.row, column);
        console.screen.writeAtCursor(item.text);
    }
}

// The limit counts unnamed items too: with remaining at 3, an unnamed item followed by three named
// ones yields two, then null. The pointer refers into the layout's own array, which must outlive
// it.
const LayoutItem* nextNamedItem(Console& console, LayoutWalk& walk) {
    while (walk.remaining > 0 && walk.next < walk.layout.size()) {
        const LayoutItem& item = walk.layout[walk.next++];
        --walk.remaining;
        if (item.name.empty()) {
            continue;
        }
        useElement(console, item.element);
        hideCursorAt(console, item.row, item.col);
        console.field = {item.row, item.col, static_cast<int>(item.text.size())};
        return &item;
    }
    return nullptr;
}

std::optional<NamedField> readNamedField(Console& console, LayoutWalk& walk) {
    const LayoutItem* item = nextNamedItem(console, walk);
    if (item == nullptr) {
        return std::nullopt;
    }
    return NamedField{
        item, console.screen.text(item->row, item->col, static_cast<int>(item->text.size()))};
}

// Sets no colour itself, so the caller picks one first. The box needs right greater than left, as
// the fill length is right - left - 1: 77 for columns 1 to 79.
void drawFrame(Console& console, FrameBox box) {
    const auto& c = console.block.frameChars;
    auto& screen = console.screen;
    const std::string top =
        c[0] + std::string(static_cast<std::size_t>(box.right - box.left - 1), c[1]) + c[2];
    const std::string bottom =
        c[5] + std::string(static_cast<std::size_t>(box.right - box.left - 1), c[6]) + c[7];
    screen.showCursor(false);
    screen.write(box.top, box.left, top);
    for (int row = box.top + 1; row < box.bottom; ++row) {
        screen.write(row, box.left, std::string(1, c[3]));
        screen.write(row, box.right, std::string(1, c[4]));
    }
    screen.write(box.bottom, box.left, bottom);
}

// The border stays: a box of rows 1 to 24 and columns 1 to 79 is blanked in rows 2 to 23, columns
// 2 to 78.
void clearInsideFrame(Console& console, FrameBox box) {
    useElement(console, session::element::Normal);
    const std::string blanks(static_cast<std::size_t>(box.right - box.left - 1), ' ');
    for (int row = box.top + 1; row < box.bottom; ++row) {
        hideCursorAt(console, row, box.left + 1);
        console.screen.write(row, box.left + 1, blanks);
    }
}

} // namespace forms
