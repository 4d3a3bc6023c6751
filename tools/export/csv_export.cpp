/*
 * Writes a list of people as CSV text, a heading row and then one row per person in the source's
 * order. The Columns table pairs each heading with a function that appends one value, and
 * csvExport walks it for the headings and again for each row. A Row gathers what those functions
 * read, so the marriage is looked up once per person. One csvExport feeds an output row by row,
 * the other returns the whole text as a string.
 */
#include "export/csv_export.hpp"

#include "database/name_record.hpp"
#include "export/csv_text.hpp"
#include "export/shown_values.hpp"
#include "export/sortable_date.hpp"

#include <vector>

namespace exports {
namespace {

using database::DateValue;
using database::Qualified;
using database::qualifierMark;

// What one row's columns read.
struct Row {
    // A Row holds references and a pointer, not copies, so it is good only while the source and
    // its people exist.
    const ListSource& source;
    const ExportPerson& p;
    // May be null, so the spouse and marriage columns test it and leave their fields empty.
    const ExportMarriage* marriage;
    const AddressRef& residence;
};

// A column's value is written at the end of the output and made a CSV field there.
struct CsvColumn {
    const char* header;
    void (*value)(const Row&, std::string& field);
    // A value that never needs quoting, which is left as written: a number of the file, a
    // sortable date, the mark word, the sex letter.
    bool asWritten = false;
};

// Leaves the field empty for an ID that the set does not call linkable; the father, mother and
// spouse columns share this rule.
void idValue(std::string& field, const ExportSet& set, std::int16_t id) {
    if (set.linkable(id)) {
        appendNumber(field, id);
    }
}

// One entry per column, header and value together, so that neither can drift from the other.
constexpr CsvColumn Columns[] = {
    {"id", [](const Row& r, std::string& f) { appendNumber(f, r.p.id); }, true},
    {"mark", [](const Row& r, std::string& f) { f += markWord(r.p.mark); }, true},
    {"surname", [](const Row& r, std::string& f) { f += r.p.surname; }},
    {"given names", [](const Row& r, std::string& f) { f += r.p.given; }},
    {"sex",
     [](const Row& r, std::string& f) {
         // Any other code gives an empty field, which is also why this column can go without
         // quoting.
         if (r.p.sex == 'M' || r.p.sex == 'F') {
             f += r.p.sex;
         }
     },
     true},
    {"birth date",
     [](const Row& r, std::string& f) {
         appendShownDate(f, r.p.birth, qualifierMark(r.p.qualifierFlags, Qualified::Birth));
     }},
    {"birth sortable", [](const Row& r, std::string& f) { f += sortableDate(r.p.birth); }, true},
    {"birth place", [](const Row& r, std::string& f) { f += r.p.birthPlace; }},
    {"death date",
     [](const Row& r, std::string& f) {
         appendShownDate(f, r.p.death, qualifierMark(r.p.qualifierFlags, Qualified::Death));
     }},
    {"death sortable", [](const Row& r, std::string& f) { f += sortableDate(r.p.death); }, true},
    {"death place", [](const Row& r, std::string& f) { f += r.p.deathPlace; }},
    {"father id", [](const Row& r, std::string& f) { idValue(f, r.source.set, r.p.fatherId); },
     true},
    {"mother id", [](const Row& r, std::string& f) { idValue(f, r.source.set, r.p.motherId); },
     true},
    {"spouse id",
     [](const Row& r, std::string& f) {
         if (r.marriage) {
             idValue(f, r.source.set, ExportSet::spouseOf(*r.marriage, r.p.id));
         }
     },
     true},
    {"marriage date",
     [](const Row& r, std::string& f) {
         if (r.marriage) {
             // No qualifier mark is passed here, unlike for the birth and death dates.
             appendShownDate(f, r.marriage->date);
         }
     }},
    {"marriage sortable",
     [](const Row& r, std::string& f) {
         if (r.marriage) {
             f += sortableDate(r.marriage->date);
         }
     },
     true},
    {"marriage place",
     [](const Row& r, std::string& f) {
         if (r.marriage) {
             f += r.marriage->place;
         }
     }},
    {"children",
     [](const Row& r, std::string& f) {
         // A person without children gets an empty field, not a 0.
         if (r.p.children.count > 0) {
             appendNumber(f, static_cast<int>(r.p.children.count));
         }
     },
     true},
    {"occupation", [](const Row& r, std::string& f) { f += r.p.occupation; }},
    // An address that is no longer current is marked as the report marks it.
    {"address",
     [](const Row& r, std::string& f) {
         if (r.residence) {
             r.residence->appendJoined(f);
             if (!r.residence->isCurrent()) {
                 f += " *";
             }
         }
     }},
    {"phone",
     [](const Row& r, std::string& f) {
         if (r.residence) {
             f += r.residence->phone;
         }
     }},
    {"relationship",
     [](const Row& r, std::string& f) {
         // The relationship function may be unset. The column remains with empty fields, so rows
         // and headings keep the same number of columns.
         if (r.source.relationship) {
             f += r.source.relationship(r.p);
         }
     }},
};

} // namespace

void csvExport(const ListSource& source, ExportOutput& output) {
    std::vector<std::string> headers;
    for (const auto& column : Columns) {
        headers.emplace_back(column.header);
    }
    // This reference is taken once and used for all rows, so it must stay valid across the
    // pieceDone calls.
    auto& text = output.text();
    appendCsvRow(text, headers);
    for (const auto id : source.order) {
        const auto* p = source.set.person(id);
        // An ID in the order with no person behind it is passed over and leaves no blank row.
        if (p == nullptr) {
            continue;
        }
        // Someone with several marriages still gets a single row, filled from the one
        // latestMarriage picks.
        const Row row{source, *p, latestMarriage(source.set, *p), p->residence};
        bool first = true;
        for (const auto& column : Columns) {
            if (!first) {
                text += ',';
            }
            first = false;
            // The value goes straight onto the output, and start marks where it begins, so that
            // finishCsvField reworks this field alone. If the text is 40 characters long before a
            // five-letter surname, start is 40 and the field is characters 40 to 44.
            const auto start = text.size();
            column.value(row, text);
            if (!column.asWritten) {
                finishCsvField(text, start);
            }
        }
        text += "\r\n";
        // Called after the line end, so the text ends with a complete row whenever the output is
        // told.
        output.pieceDone();
    }
}

std::string csvExport(const ListSource& source) {
    // Runs the export above into a string, so the two forms cannot drift apart.
    WholeText text;
    csvExport(source, text);
    return text.take();
}

} // namespace exports
