#include "listed_name.hpp"

#include "kinship/name_display.hpp"
#include "platform/code_page_437.hpp"

namespace qdb {

std::string listedName(const database::IndividualRecord& person) {
    const kinship::NameParts parts{person.surname.view(), false, person.surname.view(),
                                   person.given.view()};
    // No byte of a name may reach a terminal or a script as a control code (or a tab).
    return platform::codePage437ToUtf8(
        std::string(kinship::formatName(parts, kinship::NameStyle{true, true}).trimmed()));
}

} // namespace qdb
