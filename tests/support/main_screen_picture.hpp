/*
 * Holds the expected main screen as two grids of 25 rows, one with the characters and one with the
 * colour element of each cell, and derives changed pictures from such a grid. withRows() copies a
 * grid into strings of its own and then lays the RowsFrom changes over it, so the constants stay
 * as they are. The character rows stop at column 79 and the last one is empty, while the element
 * rows cover all 80 columns. The frame characters take several bytes in UTF-8, so a byte index
 * into a character row is not a screen column.
 */
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>

namespace testing_support {

using ScreenPicture = std::array<std::string, 25>;

// Rows that stand in a picture from the given row on, counted from 1.
struct RowsFrom {
    int firstRow;
    // The list does not own the array behind it. Written directly in the call to withRows(), it
    // lasts until that call is done; a copy kept for later would not keep the array alive.
    std::initializer_list<const char*> rows;
};

// A picture of a screen that differs from another one only in some rows.
inline ScreenPicture withRows(const char* const (&picture)[25],
                              std::initializer_list<RowsFrom> changes) {
    // Taking the array by reference keeps its size in the type, so a grid declared with another
    // number of rows does not compile. No entry may be null, since each becomes a std::string;
    // this is why an empty last row is written as "" and not left out.
    ScreenPicture result;
    for (std::size_t row = 0; row < result.size(); ++row) {
        result[row] = picture[row];
    }
    // Changes are applied in the order given, so where two of them cover the same row the later
    // one stays.
    for (const auto& change : changes) {
        // Screen rows count from 1 and the array from 0: a change with firstRow 6 and two rows
        // fills indexes 5 and 6, which are screen rows 6 and 7.
        auto row = static_cast<std::size_t>(change.firstRow - 1);
        for (const char* text : change.rows) {
            // at() throws when a change runs past row 25, for example two rows from row 25 on. A
            // firstRow of 0 also ends here, because 0 - 1 wraps to a huge index.
            result.at(row++) = text;
        }
    }
    return result;
}

// The main screen after start-up in a folder without data files, on an 80x25 screen.
inline const char* const MainScreenWithoutData[25] = {
    "╔═════════════════════════════════════════════════════════════════════════════╗",
    "║                                                                             ║",
    "║                  * * *  Search/Select LIST Program  * * *                   ║",
    "║                                                                             ║",
    "║   FILE Names:                      PRINTER Parameters:                      ║",
    "║      NAME File: NAME.DAT             Printer DEST: LPT1:  SETUP #: 1        ║",
    "║      ADDR File: ADDRESS.DAT          Forms WIDTH:  80  LENGTH:  66          ║",
    "║      MISC File: MISC.DAT                               OFFSET:   0          ║",
    "║      INDX File: INDEX.DAT          Selection BASE           Selected Records║",
    "║      REL WORK : RELATION.WRK       A.FullFile B.Select File (    0 of     0)║",
    "║      SELECT   : SELECT.WRK         C.Relationship Work File                 ║",
    "║                                       ╔═════════════════════════════════════╗",
    "║   PRESS Function Key to Select Option ║         Information to LIST         ║",
    "║      F1  Change FILE Names            ║    Y ID Number                (Y/N) ║",
    "║      F2  Change PRINTER Parameters    ║    N Parent (& Spouse) ID's   (Y/N) ║",
    "║      F3  Select Records to Print      ║    N Surname Soundex Code     (Y/N) ║",
    "║      F4  Change Report OPTIONs        ║    N Relationship             (Y/N) ║",
    "║      F5  PRINT Report                 ║    N Sex Code                 (Y/N) ║",
    "║      F6  SAVE/LOAD/MERGE Select File  ║    Y AGE (& YRS Married)    (Y/N/D) ║",
    "║                                       ║    Y Birth Date               (Y/N) ║",
    "║      F9  RETURN to MAIN MENU          ║    Y Marriage Date            (Y/N) ║",
    "║                                       ║    Y Death Date               (Y/N) ║",
    "║                                       ║       F1 End F2 File PGUP/PGDN      ║",
    "╚═══════════════════════════════════════╚═════════════════════════════════════╝",
    "",
};

// The colour element of every cell: 1 to 9, A for 10 and B for 11.
inline const char* const MainScreenElements[25] = {
    "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB1",
    "B11111111111111111111111111111111111111111111111111111111111111111111111111111B1",
    "B11111111111111111166666666666666666666666666666666666666661111111111111111111B1",
    "B11111111111111111111111111111111111111111111111111111111111111111111111111111B1",
    "B11166666666666111111111111111111111166666666666666666661111111111111111111111B1",
    "B11111111111111111888888888888881111111111111111111118888811111111111911111111B1",
    "B11111111111111111888888888888881111111111111111111199911111111119991111111111B1",
    "B11111111111111111888888888888881111111111111111111111111111111119991111111111B1",
    "B11111111111111111888888888888881111166666666666666111111111116666666666666666B1",
    "B11111111111111111888888888888881111111111111111111111111111111444441111444441B1",
    "B11111111111111111888888888888881111111111111111111111111111111111111111111111B1",
    "B111111111111111111111111111111111111111AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA1",
    "B111666666666666666666666666666666666661A1111111116666666666666666666111111111A1",
    "B111111111111111111111111111111111111111A1111811111111111111111111111111111111A1",
    "B111111111111111111111111111111111111111A1111811111111111111111111111111111111A1",
    "B111111111111111111111111111111111111111A1111811111111111111111111111111111111A1",
    "B111111111111111111111111111111111111111A1111811111111111111111111111111111111A1",
    "B111111111111111111111111111111111111111A1111811111111111111111111111111111111A1",
    "B111111111111111111111111111111111111111A1111811111111111111111111111111111111A1",
    "B111111111111111111111111111111111111111A1111811111111111111111111111111111111A1",
    "B111111111111111111111111111111111111111A1111811111111111111111111111111111111A1",
    "B111111111111111111111111111111111111111A1111811111111111111111111111111111111A1",
    "B111111111111111111111111111111111111111A1111111551666155166661555565555111111A1",
    "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA1",
    "11111111111111111111111111111111111111111111111111111111111111111111111111111111",
};

} // namespace testing_support
