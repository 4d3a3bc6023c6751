#pragma once

#include "main_screen_picture.hpp"

namespace testing_support {

// The main screen with F3 running in a folder without data files: the empty rule 1 of 0 in
// the inner panel and the command prompt on the status line.
inline const ScreenPicture RuleScreenWithoutData = withRows(
    MainScreenWithoutData,
    {
        {13,
         {
             "║   PRESS Function Key to Select Option ║ Selection RULE #1 of 0              ║",
             "║      F1  Change FILE Names            ║      0 <=ID<=32000  Sex=            ║",
             "║      F2  Change PRINTER Parameters    ║  Surname:                           ║",
             "║      F3  Select Records to Print      ║  Given:                             ║",
             "║      F4  Change Report OPTIONs        ║  00-00-0000<=Birth DATE<=99-99-9999 ║",
             "║      F5  PRINT Report                 ║  Birth PLACE:                       ║",
             "║      F6  SAVE/LOAD/MERGE Select File  ║  00-00-0000<=Death DATE<=99-99-9999 ║",
             "║                                       ║  Death PLACE:                       ║",
             "║      F9  RETURN to MAIN MENU          ║  Married:  (Y/N/C)  Children:  (Y/N)║",
             "║                                       ║  Residence:  (Y/N/C)                ║",
             "║                                       ║      F1ENDF2CLEARF3HOLDF4RESTORE    ║",
         }},
        {25,
         {
             "         Select   1) Choose BASE    2) Change RULEs   3) Apply RULEs",
         }},
    });

// The colour element of every cell: 1 to 9, A for 10 and B for 11. The F3 label is
// highlighted while its command runs.
inline const ScreenPicture RuleScreenElements = withRows(
    MainScreenElements,
    {
        {13,
         {
             "B111666666666666666666666666666666666661A1666666666666666646666411111111111111A1",
             "B111111111111111111111111111111111111111A1199999111111199999111111811111111111A1",
             "B111111111111111111111111111111111111111A1111111111777777777777777111111111111A1",
             "B111111661111111111111111111111111111111A1111111177777777777777777777111111111A1",
             "B111111111111111111111111111111111111111A1199999999991111111111111199999999991A1",
             "B111111111111111111111111111111111111111A1111111111111177777777777777777777771A1",
             "B111111111111111111111111111111111111111A1199999999991111111111111199999999991A1",
             "B111111111111111111111111111111111111111A1111111111111177777777777777777777771A1",
             "B111111111111111111111111111111111111111A1111111111811111111111111111118111111A1",
             "B111111111111111111111111111111111111111A1111111111118111111111111111111111111A1",
             "B111111111111111111111111111111111111111A1111111155511555551155551155555551111A1",
         }},
    });

} // namespace testing_support
