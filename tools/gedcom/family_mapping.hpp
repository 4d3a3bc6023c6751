#pragma once

#include "dbkit/family.hpp"
#include "gedcom/gedcom_lines.hpp"
#include "gedcom/import_log.hpp"
#include "gedcom/record_text.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gedcom {

struct MappedFamily {
    dbkit::Family family;
    std::vector<std::string> xrefs; // [id - 1], without the @ signs
};

// The individuals of the INDI records, given IDs 1 to n in file order, and the marriages of the
// FAM records, with every link between them, from the scanned records of the file's text;
// each record's lines are read as it is mapped.
//
// - Parents come from the first FAMC that leads to a family record (else from the first family
//   that lists the individual as a child); an adopted or foster child (PEDI, or an ADOP event
//   naming that family) has the "*" mark beside the adoptive parents, a challenged or disproven
//   link (STAT) the "?" mark.
// - A family with both partners, or with one partner and a MARR, DIV or ANUL event, becomes a
//   marriage record. Each person's families are in date order: by the marriage date, else by
//   the first child's birth; families with neither come first, in the order of the FAMS lines.
//   Marriages are chained in that order, the last being the latest, and children follow
//   family by family in each family's CHIL order.
// - Someone recorded as their own ancestor loses the parent link that closes the loop.
// - nameFlags bit 7 (never shown under a spouse's surname) is set for a woman with a marriage
//   when a NAME of TYPE married, or a _MARNM, gives her own surname, or when the husband of her
//   latest marriage has no surname to show her under.
MappedFamily mapFamily(std::string_view file, const std::vector<RecordStart>& records,
                       TextReading& reading, ImportLog& log);

} // namespace gedcom
