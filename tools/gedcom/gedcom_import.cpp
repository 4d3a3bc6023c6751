/*
 * Turns the bytes of a GEDCOM text or a zipped one into a family with its identifiers, root and
 * log. The bytes are unpacked if need be, prepared, scanned for records and counted before the
 * character set is chosen from the header, as the mapping needs that choice to read the names. A
 * step that fails sets the failure and returns at once, so later steps rely on what earlier ones
 * checked.
 */
#include "gedcom/gedcom_import.hpp"

#include "dbkit/default_root.hpp"
#include "gedcom/family_mapping.hpp"
#include "gedcom/file_charset.hpp"
#include "gedcom/gedzip.hpp"
#include "gedcom/record_text.hpp"

namespace gedcom {
namespace {

// "@I1@" gives "I1". The length test keeps a lone "@" as it is, since one character would
// otherwise count as both signs.
std::string_view withoutAts(std::string_view xref) {
    if (xref.size() >= 2 && xref.front() == '@' && xref.back() == '@') {
        return xref.substr(1, xref.size() - 2);
    }
    return xref;
}

} // namespace

GedcomImport readGedcom(std::string_view bytes, const ImportRequest& request) {
    GedcomImport result;
    std::string unpacked;
    const bool archive = isZipArchive(bytes);
    if (archive) {
        std::string error;
        auto text = gedcomOfGedzip(bytes, error);
        if (!text) {
            result.failure = LineFailure{0, error};
            return result;
        }
        // The string is declared outside this block because `bytes` is a view of it from here on.
        unpacked = std::move(*text);
        bytes = unpacked;
    }
    const auto prepared = prepareText(bytes);
    const auto text = prepared.text();
    auto scanned = scanRecords(text);
    if (scanned.failure) {
        result.failure = std::move(scanned.failure);
        return result;
    }
    // Counted before any mapping, from the level-0 lines alone, because ids are 16-bit and the
    // cast to rootId below must not overflow.
    long individuals = 0;
    for (const auto& record : scanned.records) {
        individuals += recordHead(text, record).tag == "INDI" ? 1 : 0;
    }
    if (individuals > MostIndividuals) {
        result.failure = LineFailure{0, "the file holds " + std::to_string(individuals) +
                                            " individuals; a database holds at most " +
                                            std::to_string(MostIndividuals)};
        return result;
    }
    // A scan without failure has at least one record, and the first is 0 HEAD.
    const auto header = recordLines(text, scanned.records.front());
    auto chosen = chooseCharset(header, prepared, result.log);
    result.charset = chosen.charset;
    result.encoding = (archive ? "GEDZIP, " : "") + std::move(chosen.encoding);

    TextReading reading{result.charset, gedcomMajorVersion(header) >= 7};
    auto mapped = mapFamily(text, scanned.records, reading, result.log);
    result.family = std::move(mapped.family);
    result.xrefs = std::move(mapped.xrefs);
    if (result.family.people.empty()) {
        result.failure = LineFailure{0, "the file holds no individual (no INDI record)"};
        return result;
    }
    if (request.root.empty()) {
        auto chosen = dbkit::defaultRoot(result.family);
        result.rootId = chosen.id;
        result.rootChoice = std::move(chosen.why);
    } else {
        // An id is the index in xrefs plus one, so 0 is free to mean not found: a match at index 2
        // gives id 3.
        const auto wanted = withoutAts(request.root);
        result.rootId = 0;
        for (std::size_t i = 0; i < result.xrefs.size(); ++i) {
            if (result.xrefs[i] == wanted) {
                result.rootId = static_cast<std::int16_t>(i + 1);
                break;
            }
        }
        if (result.rootId == 0) {
            result.failure =
                LineFailure{0, "no individual @" + std::string(wanted) + "@ in the file"};
        }
    }
    return result;
}

// The id must be from 1 to the number of people; a rootId left at 0 by a failure would index
// before the first one.
std::string individualLabel(const GedcomImport& imported, std::int16_t id) {
    const auto& p = imported.family.people[static_cast<std::size_t>(id - 1)];
    return "@" + imported.xrefs[static_cast<std::size_t>(id - 1)] + "@ " +
           quotedForLog(p.given + (p.surname.empty() ? "" : " " + p.surname));
}

} // namespace gedcom
