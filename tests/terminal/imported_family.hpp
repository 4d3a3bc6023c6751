#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace terminal_testing {

// The test data's royal92.ged (3010 people) imported into `target` by the real quorvine-db.
inline bool importRoyal92(const std::filesystem::path& target) {
    const auto gedcom = std::filesystem::path(QUORVINE_TEST_DATA) / "gedcom" / "royal92.ged";
    const std::string command = "'" QUORVINE_DB_BINARY "' import '" + gedcom.string() + "' '" +
                                target.string() + "' >/dev/null";
    return std::system(command.c_str()) == 0;
}

} // namespace terminal_testing
