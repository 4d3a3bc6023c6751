/*
 * Holds the screen's cells and flags the rows to redraw. Text goes through put, which ignores
 * positions off the screen and flags a row only when a cell really changes, while clear flags
 * every row. Rows and columns count from 1, the arrays from 0.
 */
#include "platform/screen_buffer.hpp"

namespace platform {

void ScreenBuffer::put(int row, int column, std::uint8_t character, std::uint8_t attribute) {
    if (!inside(row, column)) {
        return;
    }
    Cell& target = cells_[row - 1][column - 1];
    const Cell value{character, attribute};
    if (!(target == value)) {
        target = value;
        damaged_[row - 1] = true;
    }
}

void ScreenBuffer::write(int row, int column, std::string_view text) {
    for (char c : text) {
        put(row, column++, static_cast<std::uint8_t>(c), attribute_);
    }
}

void ScreenBuffer::writeAtCursor(std::string_view text) {
    write(cursorRow_, cursorColumn_, text);
    cursorColumn_ += static_cast<int>(text.size());
    // The cursor never leaves the row: three characters from column 78 give 81, cut to 80, so the
    // next text overwrites the last cell.
    if (cursorColumn_ > Columns) {
        cursorColumn_ = Columns;
    }
}

void ScreenBuffer::clear() {
    for (auto& row : cells_) {
        row.fill(Cell{' ', attribute_});
    }
    damaged_.fill(true);
}

void ScreenBuffer::scrollUp(int top, int bottom) {
    if (!inside(top, 1) || !inside(bottom, 1) || top > bottom) {
        return;
    }
    // Going down from the top, each row is copied before it is overwritten; cells_[row] is the row
    // below.
    for (int row = top; row < bottom; ++row) {
        if (cells_[row - 1] != cells_[row]) {
            cells_[row - 1] = cells_[row];
            damaged_[row - 1] = true;
        }
    }
    for (int column = 1; column <= Columns; ++column) {
        put(bottom, column, ' ', attribute_);
    }
}

ScreenBuffer::Cell ScreenBuffer::cell(int row, int column) const {
    return inside(row, column) ? cells_[row - 1][column - 1] : Cell{};
}

std::string ScreenBuffer::text(int row, int column, int width) const {
    std::string out;
    out.reserve(width > 0 ? static_cast<std::size_t>(width) : 0);
    // Cells off the screen read as spaces, so a positive width gives exactly that many characters.
    for (int c = column; c < column + width; ++c) {
        out.push_back(static_cast<char>(cell(row, c).character));
    }
    return out;
}

void ScreenBuffer::moveCursor(int row, int column) {
    if (inside(row, column)) {
        cursorRow_ = row;
        cursorColumn_ = column;
    }
}

} // namespace platform
