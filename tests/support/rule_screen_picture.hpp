#pragma once

namespace testing_support {

// The main screen with F3 running in a folder without data files: the empty rule 1 of 0 in
// the inner panel and the command prompt on the status line.
inline const char* const RuleScreenWithoutData[25] = {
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
    "╚═══════════════════════════════════════╚═════════════════════════════════════╝",
    "         Select   1) Choose BASE    2) Change RULEs   3) Apply RULEs",
};

// The colour element of every cell: 1 to 9, A for 10 and B for 11. The F3 label is
// highlighted while its command runs.
inline const char* const RuleScreenElements[25] = {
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
    "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA1",
    "11111111111111111111111111111111111111111111111111111111111111111111111111111111",
};

} // namespace testing_support
