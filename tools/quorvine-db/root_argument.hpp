#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <span>
#include <string>

namespace qdb {

// The individual the ROOT words of a command name: an ID of the NAME file (which holds
// `count`), an @XREF@ of the PEOPLE.TSV beside it, or words of a name that fit one individual.
// 0 when they name no one, or several, with the reason in `refusal`; several are listed on
// `candidates` first.
std::int16_t chooseRoot(std::span<const std::string> words, const std::filesystem::path& nameFile,
                        std::int16_t count, std::ostream& candidates, std::string& refusal);

} // namespace qdb
