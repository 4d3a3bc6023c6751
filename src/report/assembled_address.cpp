#include "report/assembled_address.hpp"

namespace report {

// Each part goes in at `next`, after the comma that ended the one before it: no two blanks
// stand before `next` - 1, so the search for the part's end starts there.
AddressText assembleAddress(const database::AddressView& a) {
    AddressText text;
    text.put(1, a.street1());
    int next = text.firstTwoBlanks(1);
    if (next > 1) {
        text.set(next, ',');
        next += 2;
    }
    for (const auto part : {a.street2(), a.city(), a.state()}) {
        text.put(next, part);
        const int blanks = text.firstTwoBlanks(next - 1);
        if (blanks > next) {
            text.set(blanks, ',');
            next = blanks + 2;
        }
    }
    text.put(next, a.postalCode());
    text.settle(next - 1);
    if (a.wide()) {
        const int blanks = text.firstTwoBlanks(next - 1);
        // No comma is left hanging at the end when there is no country to follow it.
        if (blanks > next && a.country().find_first_not_of(' ') != std::string_view::npos) {
            text.set(blanks, ',');
        }
        text.put(blanks + 2, a.country());
        text.settle(blanks);
    }
    return text;
}

} // namespace report
