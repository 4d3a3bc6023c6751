/*
 * Checks how the text of a GEDCOM date becomes numbers, a mark of its precision and, where needed,
 * a note. A table sends each text through parseDate and compares the start, the end, the mark and
 * whether the text was understood. A text that is not understood may still give a year, so the
 * table checks the numbers in those cases too. A second test takes the marks on to qualifierBits,
 * which turns them into the bits that are stored.
 */
#include "gedcom/gedcom_date.hpp"

#include <gtest/gtest.h>

namespace {

using gedcom::DateMark;
using gedcom::parseDate;

TEST(GedcomDate, EveryFormTheRecordsWrite) {
    const struct {
        const char* text;
        int year;
        // Month times 100 plus day: 15 MAR is 315, MAR without a day is 300, and 0 means that
        // neither is known. A day and month can also stand without a year, as 15 MAR does with
        // year 0.
        int monthDay;
        DateMark mark;
        // False does not mean that nothing was found. 31 APR 1850 has an impossible day, so it
        // falls back to the year 1850 marked About, while a text without a usable year, such as
        // sometime, gives zeros. The empty text counts as understood.
        bool understood;
        // Filled for a Range and 0 otherwise. Two years joined by a slash are one date when the
        // second follows the first, and the later one counts: 1637/38 is 1638 and 1699/00 is 1700.
        // Years further apart, as in 1056/1060, are a range.
        int endYear = 0;
        int endMonthDay = 0;
        // Set for the French Republican dates, which are converted: 18 BRUM 8 becomes 9 November
        // 1799. Without a day the result is About, so GERM 5 gives April 1797 and year 2 gives
        // 1794. Julian dates are not converted and carry no note.
        bool noted = false; // understood, with a note of how it was read
    } cases[] = {
        {"15 MAR 1850", 1850, 315, DateMark::None, true},
        {" 5 aug 1901", 1901, 805, DateMark::None, true},
        {"MAR 1850", 1850, 300, DateMark::None, true},
        {"1850", 1850, 0, DateMark::None, true},
        {"15 MAR", 0, 315, DateMark::None, true},
        {"15 March 1850", 1850, 315, DateMark::None, true},
        {"ABT 1850", 1850, 0, DateMark::About, true},
        {"abt. 3 JUN 1850", 1850, 603, DateMark::About, true},
        {"CAL 1850", 1850, 0, DateMark::About, true},
        {"EST 1850", 1850, 0, DateMark::About, true},
        {"INT 1850 (from his age at death)", 1850, 0, DateMark::About, true},
        {"BEF 1 JAN 1900", 1900, 101, DateMark::Bound, true},
        {"AFT 1900", 1900, 0, DateMark::Bound, true},
        {"TO 1900", 1900, 0, DateMark::Bound, true},
        {"FROM 1900", 1900, 0, DateMark::Bound, true},
        {"BET 1850 AND 1855", 1850, 0, DateMark::Range, true, 1855, 0},
        {"FROM 3 MAY 1900 TO 1910", 1900, 503, DateMark::Range, true, 1910, 0},
        {"12 MAR 1637/38", 1638, 312, DateMark::None, true},
        {"1815/1816", 1816, 0, DateMark::None, true},
        {"1699/00", 1700, 0, DateMark::None, true},
        {"1056/1060", 1056, 0, DateMark::Range, true, 1060, 0, true},
        {"@#DJULIAN@ 1 JAN 1700", 1700, 101, DateMark::None, true},
        {"@#DJULIAN@ 29 FEB 1700", 1700, 229, DateMark::None, true},
        {"@#DGREGORIAN@ 29 FEB 1900", 1900, 0, DateMark::About, false},
        {"@#DFRENCH R@ 1 VEND 1", 1792, 922, DateMark::None, true, 0, 0, true},
        {"@#DFRENCH R@ 18 BRUM 8", 1799, 1109, DateMark::None, true, 0, 0, true},
        {"@#DFRENCH R@ 6 COMP 11", 1803, 923, DateMark::None, true, 0, 0, true},
        {"@#DFRENCH R@ GERM 5", 1797, 400, DateMark::About, true, 0, 0, true},
        {"@#DFRENCH R@ 2", 1794, 0, DateMark::About, true, 0, 0, true},
        {"@#DHEBREW@ 1 TSH 5600", 0, 0, DateMark::None, false},
        {"(in the spring)", 0, 0, DateMark::None, false},
        {"31 APR 1850", 1850, 0, DateMark::About, false},
        {"1850 B.C.", 0, 0, DateMark::None, false},
        {"about 1850?", 1850, 0, DateMark::About, false},
        {"sometime", 0, 0, DateMark::None, false},
        {"1850-03-15", 1850, 315, DateMark::None, true},
        {"", 0, 0, DateMark::None, true},
        // GEDCOM 7 names the calendar without the @#D escape.
        {"JULIAN 1 JAN 1700", 1700, 101, DateMark::None, true},
        {"GREGORIAN 5 MAY 1900", 1900, 505, DateMark::None, true},
        {"FRENCH_R 18 BRUM 8", 1799, 1109, DateMark::None, true, 0, 0, true},
        {"BET JULIAN 1700 AND GREGORIAN 1705", 1700, 0, DateMark::Range, true, 1705, 0},
        {"FROM 1 MAY 1725 TO 1740", 1725, 501, DateMark::Range, true, 1740, 0},
        {"HEBREW 1 TSH 5600", 0, 0, DateMark::None, false},
        {"_MAYAN 9 12 11", 0, 0, DateMark::None, false},
        {"100 BCE", 0, 0, DateMark::None, false},
    };
    for (const auto& c : cases) {
        const auto date = parseDate(c.text);
        EXPECT_EQ(date.date.year, c.year) << c.text;
        EXPECT_EQ(date.date.monthDay, c.monthDay) << c.text;
        EXPECT_EQ(date.mark, c.mark) << c.text;
        EXPECT_EQ(date.understood, c.understood) << c.text << ": " << date.note;
        EXPECT_EQ(date.end.year, c.endYear) << c.text;
        EXPECT_EQ(date.end.monthDay, c.endMonthDay) << c.text;
        // A note has to be there exactly when the text was not understood or was read in a way
        // worth telling; a plain date must leave it empty.
        EXPECT_EQ(date.note.empty(), c.understood && !c.noted) << c.text << ": " << date.note;
    }
}

// A mark takes two bits, and passing true moves them two places up: About goes from 0x10 to 0x40
// and Range from 0x30 to 0xC0. The two positions do not overlap, so two marks fit in one value.
TEST(GedcomDate, MarksAreTheQualifierBitsOfBirthAndDeath) {
    EXPECT_EQ(gedcom::qualifierBits(DateMark::None, false), 0);
    EXPECT_EQ(gedcom::qualifierBits(DateMark::About, false), 0x10);
    EXPECT_EQ(gedcom::qualifierBits(DateMark::Bound, false), 0x20);
    EXPECT_EQ(gedcom::qualifierBits(DateMark::Range, false), 0x30);
    EXPECT_EQ(gedcom::qualifierBits(DateMark::About, true), 0x40);
    EXPECT_EQ(gedcom::qualifierBits(DateMark::Range, true), 0xC0);
}

} // namespace
