#pragma once

#include "export/export_output.hpp"
#include "export/export_set.hpp"
#include "platform/clock.hpp"

#include <string>
#include <string_view>

namespace exports {

struct GedcomSource {
    std::string_view programVersion;
    platform::LocalDateTime today;
};

// The set as one GEDCOM 5.5.1 file in UTF-8: the header, the individuals in ID order
// (@I<ID>@), their families (@F<n>@), the notes (@N<n>@) and the trailer, written so that an
// import of it gives the same records back.
void gedcomExport(const ExportSet& set, const GedcomSource& source, ExportOutput& output);
std::string gedcomExport(const ExportSet& set, const GedcomSource& source);

// A comment as GEDCOM note text: each forced break a line break. A line of 60 characters or
// more is followed by an empty line, as a reader takes the break after such a line for a wrap.
std::string noteText(std::string_view comments);

} // namespace exports
