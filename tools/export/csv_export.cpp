#include "export/csv_export.hpp"

#include "database/name_record.hpp"
#include "export/csv_text.hpp"
#include "export/shown_values.hpp"
#include "export/sortable_date.hpp"

#include <array>
#include <vector>

namespace exports {
namespace {

using database::Qualified;
using database::qualifierMark;

// What one row's columns read.
struct Row {
    const ListSource& source;
    const ExportPerson& p;
    const ExportMarriage* marriage;
    const std::optional<ExportAddress>& residence;
};

struct CsvColumn {
    const char* header;
    std::string (*value)(const Row&);
};

// One entry per column, header and value together, so that neither can drift from the other.
constexpr CsvColumn Columns[] = {
    {"id", [](const Row& r) { return std::to_string(r.p.id); }},
    {"mark", [](const Row& r) { return markWord(r.p.mark); }},
    {"surname", [](const Row& r) { return r.p.surname; }},
    {"given names", [](const Row& r) { return r.p.given; }},
    {"sex",
     [](const Row& r) {
         return r.p.sex == 'M' || r.p.sex == 'F' ? std::string(1, r.p.sex) : std::string();
     }},
    {"birth date",
     [](const Row& r) {
         return shownDate(r.p.birth, qualifierMark(r.p.qualifierFlags, Qualified::Birth));
     }},
    {"birth sortable", [](const Row& r) { return sortableDate(r.p.birth); }},
    {"birth place", [](const Row& r) { return r.p.birthPlace; }},
    {"death date",
     [](const Row& r) {
         return shownDate(r.p.death, qualifierMark(r.p.qualifierFlags, Qualified::Death));
     }},
    {"death sortable", [](const Row& r) { return sortableDate(r.p.death); }},
    {"death place", [](const Row& r) { return r.p.deathPlace; }},
    {"father id", [](const Row& r) { return linkedId(r.source.set, r.p.fatherId); }},
    {"mother id", [](const Row& r) { return linkedId(r.source.set, r.p.motherId); }},
    {"spouse id",
     [](const Row& r) {
         return r.marriage ? linkedId(r.source.set, ExportSet::spouseOf(*r.marriage, r.p.id))
                           : std::string();
     }},
    {"marriage date",
     [](const Row& r) { return r.marriage ? shownDate(r.marriage->date) : std::string(); }},
    {"marriage sortable",
     [](const Row& r) { return r.marriage ? sortableDate(r.marriage->date) : std::string(); }},
    {"marriage place", [](const Row& r) { return r.marriage ? r.marriage->place : std::string(); }},
    {"children",
     [](const Row& r) {
         return r.p.children.empty() ? std::string() : std::to_string(r.p.children.size());
     }},
    {"occupation", [](const Row& r) { return r.p.occupation; }},
    // An address that is no longer current is marked as the report marks it.
    {"address",
     [](const Row& r) {
         return r.residence ? r.residence->joined() + (r.residence->isCurrent() ? "" : " *")
                            : std::string();
     }},
    {"phone", [](const Row& r) { return r.residence ? r.residence->phone : std::string(); }},
    {"relationship",
     [](const Row& r) {
         return r.source.relationship ? r.source.relationship(r.p) : std::string();
     }},
};

} // namespace

std::string csvExport(const ListSource& source) {
    std::vector<std::string> fields;
    for (const auto& column : Columns) {
        fields.emplace_back(column.header);
    }
    std::string text;
    text.reserve(source.order.size() * 160);
    appendCsvRow(text, fields);
    for (const auto id : source.order) {
        const auto* p = source.set.person(id);
        if (p == nullptr) {
            continue;
        }
        const Row row{source, *p, latestMarriage(source.set, *p), p->residence};
        fields.clear();
        for (const auto& column : Columns) {
            fields.push_back(column.value(row));
        }
        appendCsvRow(text, fields);
    }
    return text;
}

} // namespace exports
