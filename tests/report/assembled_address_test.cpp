#include "database/address_record.hpp"
#include "report/assembled_address.hpp"

#include <cstdint>
#include <gtest/gtest.h>
#include <string_view>
#include <vector>

namespace {

namespace wide = database::address_layout::wide_record;

// A wide ADDRESS record holding only a street and a city.
std::vector<std::uint8_t> wideRecord(std::string_view street, std::string_view city) {
    std::vector<std::uint8_t> bytes(database::address_layout::WideRecordLength, ' ');
    std::copy(street.begin(), street.end(), bytes.begin() + wide::Street1);
    std::copy(city.begin(), city.end(), bytes.begin() + wide::City);
    return bytes;
}

std::string_view trimmed(const report::AddressText& text) {
    return platform::withoutTrailingBlanks(text.str());
}

// The residence decides: the same item gives the address assembled for it before, another
// item its own.
TEST(RememberedAddress, IsAssembledAgainOnlyForAnotherResidence) {
    const auto first = wideRecord("1 High St", "York");
    const auto second = wideRecord("2 Low Rd", "Hull");
    const database::AddressView a(first, database::AddressLayout::Wide);
    const database::AddressView b(second, database::AddressLayout::Wide);
    report::RememberedAddress remembered;
    EXPECT_EQ(trimmed(remembered.of(5, a)), "1 High St, York,");
    EXPECT_EQ(trimmed(remembered.of(5, b)), "1 High St, York,");
    EXPECT_EQ(trimmed(remembered.of(6, b)), "2 Low Rd, Hull,");
    EXPECT_EQ(trimmed(remembered.of(5, a)), "1 High St, York,");
}

} // namespace
