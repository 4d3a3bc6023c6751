/*
 * Holds the fixed table of the selection rule screen and hands it out whole. Items with a name are
 * fields whose blanks set their width; the unnamed ones are labels. The fields to edit lie on rows
 * 14 to 22, the rows of `RuleEditRegion`, so the rule numbers on row 13 and the keys on row 23
 * stay out of its reach.
 */
#include "layouts/rule_screen_layout.hpp"

namespace layouts {
namespace {

// Some fields lie on blanks left in a label, so they follow it in the table: "Married:" fills
// columns 44 to 51 and its answer goes in 52.
constexpr forms::LayoutItem Items[] = {
    {6, 13, 43, "", "Selection RULE #  of  "},
    {4, 13, 59, "rulenum", " "},
    {4, 13, 64, "numrules", " "},
    {9, 14, 44, "lowid", "     "},
    {1, 14, 50, "", "<=ID<="},
    {9, 14, 56, "hiid", "     "},
    {1, 14, 63, "", "Sex="},
    {8, 14, 67, "sex", " "},
    {1, 15, 44, "", "Surname:"},
    {7, 15, 52, "surname", "               "},
    {1, 16, 44, "", "Given:"},
    {7, 16, 50, "given", "                    "},
    {9, 17, 44, "lowbirth", "          "},
    {1, 17, 54, "", "<=Birth DATE<="},
    {9, 17, 68, "hibirth", "          "},
    {1, 18, 44, "", "Birth PLACE:"},
    {7, 18, 56, "bplace", "                      "},
    {9, 19, 44, "lowdeath", "          "},
    {1, 19, 54, "", "<=Death DATE<="},
    {9, 19, 68, "hideath", "          "},
    {1, 20, 44, "", "Death PLACE:"},
    {7, 20, 56, "dplace", "                      "},
    {1, 21, 44, "", "Married:  (Y/N/C)  Children:  (Y/N)"},
    {8, 21, 52, "married", " "},
    {8, 21, 72, "children", " "},
    {1, 22, 44, "", "Residence:  (Y/N/C)"},
    {8, 22, 54, "residence", " "},
    {1, 23, 48, "", "F1"},
    {5, 23, 50, "", "END"},
    {1, 23, 53, "", "F2"},
    {5, 23, 55, "", "CLEAR"},
    {1, 23, 60, "", "F3"},
    {5, 23, 62, "", "HOLD"},
    {1, 23, 66, "", "F4"},
    {5, 23, 68, "", "RESTORE"},
};

} // namespace

forms::ScreenLayout ruleScreenLayout() {
    return Items;
}

} // namespace layouts
