/*
 * Puts a run of surnames through one RememberedSoundex and checks each answer against a direct
 * soundexCode call, so a code wrongly kept from an earlier surname shows as a mismatch.
 */
#include "report/remembered_soundex.hpp"
#include "selection/sound_code.hpp"

#include <gtest/gtest.h>
#include <string>

namespace {

std::string field(const std::string& surname) {
    // The surname must not be longer than Width, since the subtraction is unsigned.
    return surname + std::string(report::RememberedSoundex::Width - surname.size(), ' ');
}

// Each surname in turn gets its own code, whether it repeats the one before or not.
TEST(RememberedSoundex, EverySurnameInTurnGetsItsOwnCode) {
    const std::string surnames[] = {field("SMITH"), field("SMITH"),  field("JONES"),
                                    "SMITH",        field("SMITH"),  field("SMYTHE"),
                                    field("SMITH"), field("SMYTHE"), field("BAKER"),
                                    field("SMITH"), field("BAKER"),  field("SMYTHE")};
    report::RememberedSoundex remembered;
    for (const auto& surname : surnames) {
        SCOPED_TRACE(surname);
        EXPECT_EQ(remembered.codeOf(surname, 30), selection::soundexCode(surname, 30));
    }
    // Changes the second argument too, from 30 to 1.
    EXPECT_EQ(remembered.codeOf(field("JONES"), 1), selection::soundexCode(field("JONES"), 1));
}

} // namespace
