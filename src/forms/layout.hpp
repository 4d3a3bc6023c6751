#pragma once

#include "forms/console.hpp"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace forms {

// One piece of a screen: a text in a colour element at a position; a named item is a field
// (or a shown value) whose text is its blank template. A column of 0 centres the text.
struct LayoutItem {
    int element = 1;
    int row = 1;
    int col = 1;
    std::string_view name;
    std::string_view text;
};

using ScreenLayout = std::span<const LayoutItem>;

// A walk over the named items of a layout, from `next` for at most `remaining` items.
struct LayoutWalk {
    ScreenLayout layout;
    std::size_t next = 0;
    int remaining = 0;

    static LayoutWalk whole(ScreenLayout layout) {
        return {layout, 0, static_cast<int>(layout.size())};
    }
};

struct FrameBox {
    int top = 1;
    int left = 1;
    int bottom = 24;
    int right = 79;
};

struct NamedField {
    const LayoutItem* item = nullptr;
    std::string text;
};

void paintLayout(Console& console, ScreenLayout layout);
// The next named item: makes its colour current, puts the hidden cursor on it and makes it
// the current field. None when the walk's limit is reached.
const LayoutItem* nextNamedItem(Console& console, LayoutWalk& walk);
// The next named item and the text now on the screen in it, at the field's width.
std::optional<NamedField> readNamedField(Console& console, LayoutWalk& walk);
void drawFrame(Console& console, FrameBox box);
void clearInsideFrame(Console& console, FrameBox box);

} // namespace forms
