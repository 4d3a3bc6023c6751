#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The PC text screen the program draws on: 25 rows of 80 cells, each a code page 437
// character and a PC attribute byte, plus the cursor and the current colours. It is the truth
// that the terminal backend renders and that tests read; rows and columns count from 1.
class ScreenBuffer {
  public:
    static constexpr int Rows = 25;
    static constexpr int Columns = 80;

    struct Cell {
        std::uint8_t character = ' ';
        std::uint8_t attribute = 0x07;
        friend bool operator==(Cell, Cell) = default;
    };

    ScreenBuffer() { clear(); }

    // Writes from (row, column) in the current attribute, cut at column 80.
    void write(int row, int column, std::string_view text);
    // Writes at the cursor in the current attribute and moves the cursor past the text.
    void writeAtCursor(std::string_view text);
    void put(int row, int column, std::uint8_t character, std::uint8_t attribute);
    void clear();
    // Moves rows top+1..bottom up by one row and blanks row `bottom` in the current attribute.
    void scrollUp(int top, int bottom);

    Cell cell(int row, int column) const;
    std::uint8_t characterAt(int row, int column) const { return cell(row, column).character; }
    std::uint8_t attributeAt(int row, int column) const { return cell(row, column).attribute; }
    // The characters of a row from `column` for `width` cells.
    std::string text(int row, int column, int width) const;

    void setAttribute(std::uint8_t attribute) { attribute_ = attribute; }
    std::uint8_t attribute() const { return attribute_; }

    void moveCursor(int row, int column);
    void showCursor(bool visible) { cursorVisible_ = visible; }
    int cursorRow() const { return cursorRow_; }
    int cursorColumn() const { return cursorColumn_; }
    bool cursorVisible() const { return cursorVisible_; }

    // Rows changed since the backend last took them.
    bool rowDamaged(int row) const { return inside(row, 1) && damaged_[row - 1]; }
    void clearDamage() { damaged_.fill(false); }
    void damageAll() { damaged_.fill(true); }

    static bool inside(int row, int column) {
        return row >= 1 && row <= Rows && column >= 1 && column <= Columns;
    }

  private:
    std::array<std::array<Cell, Columns>, Rows> cells_{};
    std::array<bool, Rows> damaged_{};
    std::uint8_t attribute_ = 0x07;
    int cursorRow_ = 1;
    int cursorColumn_ = 1;
    bool cursorVisible_ = false;
};

} // namespace platform
