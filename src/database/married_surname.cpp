#include "database/married_surname.hpp"

#include "database/misc_file.hpp"
#include "database/name_file.hpp"

namespace database {

std::optional<platform::FixedText> husbandsSurname(Database& db, const IndividualRecord& woman,
                                                   std::int16_t womanId) {
    if (!woman.isFemale() || woman.keepsOwnSurname() || woman.marriageRec <= 0) {
        return std::nullopt;
    }
    const auto spouse = spouseAndNext(readMarriage(db, woman.marriageRec), womanId).spouseId;
    // A damaged link may name someone the file does not hold: that is no spouse.
    if (spouse < 1 || spouse > db.individualCount) {
        return std::nullopt;
    }
    return readIndividual(db, spouse).surname;
}

} // namespace database
