/*
 * Holds the main menu screen as one table of labels and fields, and hands out the whole table or a
 * stretch of it. The walks find their items by position, not by name, so the order of the rows
 * matters as much as their contents. drawFrames draws the two frames, one active and the other
 * idle.
 */
#include "layouts/main_menu_layout.hpp"

namespace layouts {
namespace {

namespace scan = platform::scan;

constexpr forms::LayoutItem Items[] = {
    {6, 3, 0, "", "* * *  Search/Select LIST Program  * * *"},
    {6, 5, 5, "", "FILE Names:"},
    {1, 6, 8, "", "NAME File:"},
    {8, 6, 19, "NFS", "              "},
    {1, 7, 8, "", "ADDR File:"},
    {8, 7, 19, "AFS", "              "},
    {1, 8, 8, "", "MISC File:"},
    {8, 8, 19, "MFS", "              "},
    {1, 9, 8, "", "INDX File:"},
    {8, 9, 19, "IFS", "              "},
    {1, 10, 8, "", "REL WORK :"},
    {8, 10, 19, "RFW", "              "},
    {1, 11, 8, "", "SELECT   :"},
    {8, 11, 19, "SFW", "              "},
    {6, 5, 38, "", "PRINTER Parameters:"},
    {1, 6, 40, "", "Printer DEST:"},
    {8, 6, 54, "pdest", "     "},
    {1, 6, 61, "", "SETUP #:"},
    {9, 6, 70, "psetup", " "},
    {1, 7, 40, "", "Forms WIDTH:"},
    {9, 7, 53, "fwidth", "   "},
    {1, 7, 58, "", "LENGTH:"},
    {9, 7, 66, "flength", "   "},
    {1, 8, 58, "", "OFFSET:"},
    {9, 8, 66, "foffset", "   "},
    {6, 9, 38, "", "Selection BASE"},
    {6, 9, 63, "", "Selected Records"},
    {1, 10, 38, "", "A.FullFile B.Select File (      of      )"},
    {4, 10, 64, "slctcnt", "     "},
    {4, 10, 73, "filecnt", "     "},
    {1, 11, 38, "", "C.Relationship Work File"},
    {6, 13, 5, "", "PRESS Function Key to Select Option"},
    {1, keyLabelRow(scan::F1), KeyLabelColumn, "", "F1  Change FILE Names"},
    {1, keyLabelRow(scan::F2), KeyLabelColumn, "", "F2  Change PRINTER Parameters"},
    {1, keyLabelRow(scan::F3), KeyLabelColumn, "", "F3  Select Records to Print"},
    {1, keyLabelRow(scan::F4), KeyLabelColumn, "", "F4  Change Report OPTIONs"},
    {1, keyLabelRow(scan::F5), KeyLabelColumn, "", "F5  PRINT Report"},
    {1, keyLabelRow(scan::F6), KeyLabelColumn, "", "F6  SAVE/LOAD/MERGE Select File"},
    {1, keyLabelRow(scan::F9), KeyLabelColumn, "", "F9  RETURN to MAIN MENU"},
};

// Catches an item added or removed without a look at the walks below; two items swapped keep the
// count at 39 and pass.
static_assert(std::size(Items) == 39);

} // namespace

forms::ScreenLayout mainMenuLayout() {
    return Items;
}

// Each walk starts at its group's first item and ends with the group's last field.
forms::LayoutWalk fileNameFields() {
    // Index 2, counted from 0, is the NAME File label; six labels, each with its field, end at
    // SFW, index 13.
    return {Items, 2, 12};
}

forms::LayoutWalk printerFields() {
    // From the Printer DEST label at index 15 to foffset at index 24: five pairs of label and
    // field.
    return {Items, 15, 10};
}

forms::LayoutWalk selectionCountFields() {
    // slctcnt at index 28 and filecnt at 29, with no label between them.
    return {Items, 28, 2};
}

void drawFrames(forms::Console& console, FrameInUse inUse) {
    const bool inner = inUse == FrameInUse::InnerPanel;
    // Any value but InnerPanel makes the outer frame the active one.
    forms::useElement(console, inner ? session::element::FrameIdle : session::element::FrameActive);
    forms::drawFrame(console, OuterFrame);
    forms::useElement(console, inner ? session::element::FrameActive : session::element::FrameIdle);
    forms::drawFrame(console, InnerPanel);
}

} // namespace layouts
