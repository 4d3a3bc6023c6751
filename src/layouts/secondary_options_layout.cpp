/*
 * Supplies the fixed list of secondary options; each label must begin with its letter, on
 * consecutive rows, to match `SecondaryLetterRowBefore`: C, the third, is on row 17.
 */
#include "layouts/secondary_options_layout.hpp"

namespace layouts {
namespace {

constexpr forms::LayoutItem Items[] = {
    {6, 13, 47, "", "Secondary Selection Options"},
    {1, 15, 45, "", "A. Child of Selected Individual"},
    {1, 16, 45, "", "B. Parent of Selected Individual"},
    {1, 17, 45, "", "C. Spouse of Selected Individual"},
    {1, 18, 45, "", "D. Parent of Spouse"},
    {1, 19, 45, "", "E. (Latest) Spouse of Child"},
};

} // namespace

forms::ScreenLayout secondaryOptionsLayout() {
    return Items;
}

} // namespace layouts
