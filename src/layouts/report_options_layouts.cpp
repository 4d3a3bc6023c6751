/*
 * Holds the screen tables of the report options panel and hands them out by page number. In the
 * four page tables the heading and labels have an empty name, while a field carries its option's
 * name and has underscores for its cells. `Pages` joins a table to the region the editor may move
 * in and the cell it starts from. Those numbers are written by hand, so moving, adding or widening
 * a field means checking its page's entry too.
 */
#include "layouts/report_options_layouts.hpp"

namespace layouts {
namespace {

using forms::LayoutItem;

// Fields stand one to a row in the order of the option string, from PRID at position 1 to PDDT at
// position 9.
constexpr LayoutItem Page1[] = {
    {6, 13, 51, "", "Information to LIST"},
    {1, 14, 48, "", "ID Number                (Y/N)"},
    {1, 15, 48, "", "Parent (& Spouse) ID's   (Y/N)"},
    {1, 16, 48, "", "Surname Soundex Code     (Y/N)"},
    {1, 17, 48, "", "Relationship             (Y/N)"},
    {1, 18, 48, "", "Sex Code                 (Y/N)"},
    {1, 19, 48, "", "AGE (& YRS Married)    (Y/N/D)"},
    {1, 20, 48, "", "Birth Date               (Y/N)"},
    {1, 21, 48, "", "Marriage Date            (Y/N)"},
    {1, 22, 48, "", "Death Date               (Y/N)"},
    {8, 14, 46, "PRID", "_"},
    {8, 15, 46, "PPID", "_"},
    {8, 16, 46, "PSND", "_"},
    {8, 17, 46, "PREL", "_"},
    {8, 18, 46, "PSEX", "_"},
    {8, 19, 46, "PAGE", "_"},
    {8, 20, 46, "PBDT", "_"},
    {8, 21, 46, "PMDT", "_"},
    {8, 22, 46, "PDDT", "_"},
};

// Carries on at position 10 (PNCH) and ends at 16 (PSPN), so its last row is 20 where page 1 goes
// down to 22.
constexpr LayoutItem Page2[] = {
    {6, 13, 51, "", "Information to LIST (Cont)"},
    {1, 14, 48, "", "Number of Children       (Y/N)"},
    {1, 15, 48, "", "Occupation               (Y/N)"},
    {1, 16, 48, "", "Place Names              (Y/N)"},
    {1, 17, 48, "", "(Latest) Residence       (Y/N)"},
    {1, 18, 48, "", "Comments               (Y/N/A)"},
    {1, 19, 48, "", "Bracketed Comments     (Y/N/S)"},
    {1, 20, 48, "", "Spouse Name & Dates    (Y/N/A)"},
    {8, 14, 46, "PNCH", "_"},
    {8, 15, 46, "POCC", "_"},
    {8, 16, 46, "PPLN", "_"},
    {8, 17, 46, "PRES", "_"},
    {8, 18, 46, "PCOM", "_"},
    {8, 19, 46, "PBKT", "_"},
    {8, 20, 46, "PSPN", "_"},
};

// The underscores set a field's width, and the fields all end in column 46: FPG has four cells
// from 43, NFW two from 45 and SNF one at 46.
constexpr LayoutItem Page3[] = {
    {6, 13, 55, "", "Other Options"},
    {1, 14, 48, "", "Name Field Width"},
    {1, 15, 48, "", "Surname First            (Y/N)"},
    {1, 16, 48, "", "Surname in CAPS          (Y/N)"},
    {1, 17, 48, "", "Use Husband's Surname    (Y/N)"},
    {1, 18, 48, "", "Occupation Field Width"},
    {1, 19, 48, "", "Rel Rules  (1=Common, 2=Civil)"},
    {1, 20, 48, "", "Blank Line Between       (Y/N)"},
    {1, 21, 48, "", "Print Page Numbers       (Y/N)"},
    {1, 22, 48, "", "First Page Number"},
    {9, 14, 45, "NFW", "__"},
    {8, 15, 46, "SNF", "_"},
    {8, 16, 46, "SNC", "_"},
    {8, 17, 46, "HSN", "_"},
    {9, 18, 45, "OFW", "__"},
    {9, 19, 46, "RUL", "_"},
    {8, 20, 46, "BBT", "_"},
    {8, 21, 46, "PPG", "_"},
    {9, 22, 43, "FPG", "____"},
};

constexpr LayoutItem Page4[] = {
    {6, 13, 52, "", "Page Format Options"},
    {1, 14, 49, "", "Page Width (Chars)"},
    {1, 15, 49, "", "Inside Margin"},
    {1, 16, 49, "", "Outside Margin"},
    {1, 17, 49, "", "Blank Lines  -  Top      (0-9)"},
    {1, 18, 49, "", "Blank Lines  -  Heading  (0-9)"},
    {1, 19, 49, "", "Blank Lines  -  Footing  (0-9)"},
    {1, 20, 49, "", "Blank Lines  -  Bottom   (0-9)"},
    {9, 14, 44, "PW", "___"},
    {9, 15, 45, "IMG", "__"},
    {9, 16, 45, "OMG", "__"},
    {9, 17, 46, "BT", "_"},
    {9, 18, 46, "BH", "_"},
    {9, 19, 46, "BF", "_"},
    {9, 20, 46, "BB", "_"},
};

// The slash goes in column 68, on the blank inside "PGUP PGDN" (64 + 4), so it is listed after
// that text.
constexpr LayoutItem Footer[] = {
    {5, 23, 49, "", "F1"},   {6, 23, 52, "", "End"},       {5, 23, 56, "", "F2"},
    {6, 23, 59, "", "File"}, {5, 23, 64, "", "PGUP PGDN"}, {6, 23, 68, "", "/"},
};

// A region gives first and last row, then first and last column. Page 3 reaches left to column 43
// for FPG, its widest field, yet starts at 45, where NFW on its top row begins.
const OptionPage Pages[OptionPageCount] = {
    {Page1, {14, 22, 46, 46}, 14, 46},
    {Page2, {14, 20, 46, 46}, 14, 46},
    {Page3, {14, 22, 43, 46}, 14, 45},
    {Page4, {14, 20, 44, 46}, 14, 44},
};

} // namespace

// A number outside 1 to 4 falls back to page 1: 3 gives `Pages[2]`, while 0 and 5 both give
// `Pages[0]`.
const OptionPage& optionPage(int page) {
    return Pages[(page >= 1 && page <= OptionPageCount ? page : 1) - 1];
}

forms::ScreenLayout optionsFooterLayout() {
    return Footer;
}

} // namespace layouts
