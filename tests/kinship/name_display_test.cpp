/*
 * Checks kinship::formatName against tables of names and expected lines. expectNames passes each
 * row as fixed-width texts and compares the trimmed result, so blanks before and within a name
 * count while those after it do not. The tables cover both name orders, where a surname ends and
 * which letters capitals change. The last test skips the helper in order to pass names longer than
 * their widths.
 */
#include "kinship/name_display.hpp"

#include <gtest/gtest.h>

namespace {

using kinship::NameParts;
using kinship::NameStyle;

struct NameCase {
    bool surnameFirst;
    bool caps;
    std::string_view displaySurname;
    std::string_view givenNames;
    bool substituted;
    std::string_view ownSurname;
    std::string_view result; // trailing blanks omitted
};

void expectNames(std::initializer_list<NameCase> cases) {
    for (const auto& c : cases) {
        // The three texts are locals because the views handed to formatName refer to them and must
        // stay valid through the call.
        const platform::FixedText surname(20, c.displaySurname);
        const platform::FixedText own(20, c.ownSurname);
        const platform::FixedText given(30, c.givenNames);
        const auto text =
            kinship::formatName({surname.view(), c.substituted, own.view(), given.view()},
                                NameStyle{c.surnameFirst, c.caps});
        EXPECT_EQ(text.width(), 65u);
        EXPECT_EQ(text.trimmed(), c.result)
            << "[" << c.displaySurname << "] [" << c.givenNames << "]";
    }
}

// With the given names first, the blank before the surname stays even when there are none, hence
// the leading blank in " Jones". With an empty surname first, neither comma nor blank is left in
// front of "Mary".
TEST(FormatName, ShowsBothOrdersWithCapitalsAndTheOwnSurname) {
    expectNames({
        {true, false, "Jones", "Mary Ann", false, "", "Jones, Mary Ann"},
        {true, true, "Jones", "Mary Ann", false, "", "JONES, Mary Ann"},
        {true, true, "Jones", "Mary Ann", true, "Smith", "JONES, Mary Ann Smith"},
        {true, false, "", "Mary", false, "", "Mary"},
        {false, false, "Jones", "Mary Ann", false, "", "Mary Ann Jones"},
        {false, true, "Jones", "Mary Ann", true, "Smith", "Mary Ann Smith JONES"},
        {false, false, "Jones", "", false, "", " Jones"},
        {true, false, "van der Berg", "Jan", false, "", "van der Berg, Jan"},
    });
}

TEST(FormatName, SurnameEndsAtThreeBlanks) {
    expectNames({
        // a full-width surname: comma on 21, given names from 23
        {true, false, "Abcdefghijklmnopqrst", "Jan", false, "", "Abcdefghijklmnopqrst, Jan"},
        {true, true, "AB   C", "Jan", false, "", "AB   C, Jan"},
        {true, true, "van  der   berg", "Jan", false, "", "VAN  DER   BERG, Jan"},
        // what follows four blanks is covered by the given names, capitals or not
        {true, true, "smith    jones", "Jan", false, "", "SMITH, Jan"},
        {true, true, "smith    jones", "", false, "", "SMITH,"},
        // one character before three blanks counts as no surname
        {true, true, "X", "Jan", false, "", "Jan"},
        {true, true, "A   B", "Jan", false, "", "Jan"},
        {true, false, "", "Mary", true, "Smith", "Mary Smith"},
    });
}

// In this order capitals stop at a double blank, so "de  la Cruz" gives "DE  la Cruz"; with the
// surname first, "van  der   berg" is capitalised to its end.
TEST(FormatName, GivenNamesFirstPlacesSurnamesAfterTwoBlanks) {
    expectNames({
        // 30 characters of given names without two blanks: the surname starts on 32
        {false, false, "Jones", "Abcdefghijklmnopqrstuvwxyz abc", false, "",
         "Abcdefghijklmnopqrstuvwxyz abc Jones"},
        {false, true, "van der berg", "Jan", false, "", "Jan VAN DER BERG"},
        {false, true, "de  la Cruz", "Ana", false, "", "Ana DE  la Cruz"},
        {false, false, "Jones", "Abcdefghijklmnopqrstuvwxyz abc", true, "Abcdefghijklmnopqrst",
         "Abcdefghijklmnopqrstuvwxyz abc Abcdefghijklmnopqrst Jones"},
    });
}

// "{" follows "z" in ASCII, so a range one too long would turn it into "["; the byte 0x81 must
// pass unchanged.
TEST(FormatName, CapitalsChangeOnlyLettersAToZ) {
    expectNames({
        {true, true, "o'brien 2nd \x81x{", "Sean", false, "", "O'BRIEN 2ND \x81X{, Sean"},
        {false, true, "m\x81ller", "Hans", false, "", "Hans M\x81LLER"},
    });
}

TEST(FormatName, CutsLongInputsToTheirStoredWidths) {
    const auto text =
        kinship::formatName(NameParts{"Abcdefghijklmnopqrstuvwxyz", true, "Ownsurnameownsurnameown",
                                      "Givennamesgivennamesgivennamesgiven"},
                            NameStyle{true, false});
    // The surname is cut to 20 characters and the given names to 30. With the comma and two blanks
    // that fills 53 of the 65 columns, which leaves 12 for the own surname.
    EXPECT_EQ(text.str(), "Abcdefghijklmnopqrst, Givennamesgivennamesgivennames "
                          "Ownsurnameow");
}

} // namespace
