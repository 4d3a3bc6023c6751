#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace gedcom {

// Whether the bytes begin as a zip archive does: a GEDZIP file (.gdz) rather than GEDCOM text.
bool isZipArchive(std::string_view bytes);

// The most bytes the GEDCOM text of an archive may unpack to; more is taken for a damaged or
// hostile archive, as no database-sized family comes near it.
inline constexpr std::size_t LargestUnpackedGedcom = std::size_t{256} << 20;

// The gedcom.ged of a GEDZIP archive; none, with the reason in `error`, when the archive cannot
// be read, holds no gedcom.ged, or unpacks to more than `largest` bytes.
std::optional<std::string> gedcomOfGedzip(std::string_view archive, std::string& error,
                                          std::size_t largest = LargestUnpackedGedcom);

} // namespace gedcom
