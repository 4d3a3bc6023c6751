#pragma once

#include "dbkit/family.hpp"
#include "gedcom/charset.hpp"
#include "gedcom/gedcom_lines.hpp"
#include "gedcom/import_log.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gedcom {

struct ImportRequest {
    // The XREF of the relationship work file's root, with or without its @ signs; empty for the
    // default root (dbkit/default_root.hpp).
    std::string root;
};

// A GEDCOM file read into a family: everything the database files need, and the log of what
// had to change. When `failure` is set nothing may be written: the file is malformed, too
// large, or the root is not in it.
struct GedcomImport {
    std::optional<LineFailure> failure;
    dbkit::Family family;
    std::vector<std::string> xrefs; // [id - 1]
    std::int16_t rootId = 0;
    std::string rootChoice; // why rootId, when the request names no root
    Charset charset = Charset::Ansel;
    std::string encoding; // how the bytes were read, for the summary
    ImportLog log;
};

// The most individuals a NAME file can number.
inline constexpr long MostIndividuals = 32767;

GedcomImport readGedcom(std::string_view bytes, const ImportRequest& request = {});

// The individual as the log and the summary name him: @XREF@ and the name in quotes.
std::string individualLabel(const GedcomImport& imported, std::int16_t id);

} // namespace gedcom
