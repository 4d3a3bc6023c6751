/*
 * Writes a built family as a tab-separated list of people, reads that text back, and then feeds
 * the parser lists damaged in various ways. The first test runs both directions, so writer and
 * parser have to agree on the columns; the second fixes the wording of the errors. On failure the
 * parser returns nothing and leaves the reason in the string it is handed.
 */
#include "dbkit/people_list.hpp"

#include <gtest/gtest.h>

namespace {

TEST(PeopleList, WritesOneLineAPersonThatReadsBack) {
    dbkit::FamilyBuilder b;
    b.add("M\x81ller", "Anna", 'F');
    b.add("", "Tab\tless", 'M'); // the import never stores a control byte; the glyph shows
    // The list carries years alone: the 315 here does not reach the text, and the row reads back
    // as 1850.
    b.person(1).birth = {1850, 315};
    b.person(2).death = {1920, 0};
    const auto text = dbkit::peopleListText(b.family(), {"I1", "X\x1B[2J"});
    EXPECT_EQ(text, "id\txref\tsurname\tgiven\tbirth\tdeath\n"
                    "1\tI1\tM\u00fcller\tAnna\t1850\t\n"
                    "2\tX\\x1B[2J\t\tTab\u25cbless\t\t1920\n");
    std::string error;
    const auto rows = dbkit::parsePeopleList(text, error);
    ASSERT_TRUE(rows) << error;
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[0].surname, "M\u00fcller");
    EXPECT_EQ((*rows)[0].birthYear, 1850);
    // Reading does not undo the escape: the xref stays the spelled-out characters, not the control
    // byte.
    EXPECT_EQ((*rows)[1].xref, "X\\x1B[2J");
    EXPECT_EQ((*rows)[1].deathYear, 1920);
}

TEST(PeopleList, ADamagedListSaysWhereAndWhat) {
    const std::string head = "id\txref\tsurname\tgiven\tbirth\tdeath\n";
    const struct {
        std::string text;
        const char* error;
    } cases[] = {
        {"", "it is empty"},
        {"id,xref\n", "line 1 is not the header of a list of people"},
        {head + "1\tI1\tLee\tAnn\t\n",
         "line 2 is not ID, xref, surname, given names, birth and death year"},
        {head + "1\tI1\tLee\tAnn\tabt 1850\t\n",
         "line 2 is not ID, xref, surname, given names, birth and death year"},
        {head + "x\tI1\tLee\tAnn\t\t\n",
         "line 2 is not ID, xref, surname, given names, birth and death year"},
        {head + "2\tI1\tLee\tAnn\t\t\n", "line 2 has ID 2 where 1 belongs"},
    };
    // IDs have to count up from 1, so the well-formed row with ID 2 is refused as the first one.
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(dbkit::parsePeopleList(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
    std::string error;
    EXPECT_TRUE(dbkit::parsePeopleList(head, error)) << "no one is a list too";
}

} // namespace
