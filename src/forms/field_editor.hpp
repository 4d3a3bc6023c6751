#pragma once

#include "forms/console.hpp"

#include <string>

namespace forms {

// The rectangle the field editor moves in; rows and columns inclusive.
struct EditRegion {
    int top = 1;
    int bottom = 1;
    int left = 1;
    int right = 80;
};

// What ended an edit: 27 Escape, 13 Enter (one-row regions only) or an extended key's scan
// code.
using EndKey = int;

// Edits the fields inside `region` in place on the screen, starting in the field that begins
// at (startRow, startColumn). Fields are found by their colour alone; a region found to hold no
// field at all ends the edit as Escape does.
EndKey editRegion(Console& console, EditRegion region, int startRow, int startColumn);
// Edits the one field that begins at (row, left) and ends no later than `right`.
EndKey editField(Console& console, int row, int left, int right);
// The characters now on the screen in the current field, at its full width.
std::string readFieldText(const Console& console);

} // namespace forms
