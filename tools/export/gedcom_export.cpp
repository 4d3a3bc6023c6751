/*
 * Turns an export set into GEDCOM text with one writer object that runs once. The constructor
 * works out the families first, because the individuals, written before them, already point to
 * families by number. Persons and families hand their values to a line writer that appends to the
 * output's text, and each finished record is reported to the output as a piece. Comments are only
 * queued and pointed to on the way and become note records after the last family, so the order of
 * the steps is fixed.
 */
#include "export/gedcom_export.hpp"

#include "database/name_record.hpp"
#include "export/gedcom_date_text.hpp"
#include "export/gedcom_families.hpp"
#include "export/gedcom_lines_out.hpp"

#include <vector>

namespace exports {
namespace {

// The line length after which the import reads a line break as a wrap of the writer's own.
constexpr std::size_t WrappedLine = 60;

// Qualifier bits beside the parents: "*" adoptive, "?" uncertain.
constexpr std::uint8_t AdoptedFather = 0x01;
constexpr std::uint8_t UncertainFather = 0x02;
constexpr std::uint8_t AdoptedMother = 0x04;
constexpr std::uint8_t UncertainMother = 0x08;

// Counts UTF-8 characters, not bytes: a continuation byte (binary 10xxxxxx) adds nothing, so a
// two-byte accented letter counts once.
std::size_t characters(std::string_view utf8) {
    std::size_t n = 0;
    for (const char c : utf8) {
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return n;
}

GedcomXref individualXref(std::int16_t id) {
    return {'I', id};
}
GedcomXref familyXref(int index) {
    return {'F', index + 1};
}
GedcomXref noteXref(std::size_t index) {
    return {'N', static_cast<int>(index + 1)};
}

class GedcomWriter {
  public:
    // out_ keeps the address of the string that output.text() returns, so that string must stay in
    // place for the whole run. The set must outlive the writer, as notes_ holds views of its
    // comments.
    GedcomWriter(const ExportSet& set, const GedcomSource& source, ExportOutput& output)
        : set_(set), source_(source), families_(gedcomFamilies(set)), output_(output),
          out_(output.text()) {}

    void run() {
        header();
        for (const auto& p : set_.people) {
            individual(p);
            output_.pieceDone();
        }
        for (std::size_t k = 0; k < families_.families.size(); ++k) {
            family(static_cast<int>(k), families_.families[k]);
            output_.pieceDone();
        }
        // Has to come after both loops, as individual() and family() add to notes_; entry n is
        // written under the number note() gave it.
        for (std::size_t n = 0; n < notes_.size(); ++n) {
            out_.record(noteXref(n).view(), "NOTE", noteText(notes_[n]));
            output_.pieceDone();
        }
        out_.line(0, "TRLR");
    }

  private:
    void header() {
        out_.line(0, "HEAD");
        out_.line(1, "SOUR", "QUORVINE");
        out_.line(2, "VERS", source_.programVersion);
        out_.line(2, "NAME", "quorvine-db");
        const auto& t = source_.today;
        out_.line(1, "DATE",
                  gedcomDate({static_cast<std::int16_t>(t.year),
                              static_cast<std::int16_t>(t.month * 100 + t.day)}));
        out_.pointer(1, "SUBM", "U1");
        out_.line(1, "GEDC");
        out_.line(2, "VERS", "5.5.1");
        out_.line(2, "FORM", "LINEAGE-LINKED");
        out_.line(1, "CHAR", "UTF-8");
        out_.record("U1", "SUBM");
        out_.line(1, "NAME", "quorvine-db");
    }

    // Writes nothing when neither date nor place is known, so that no bare tag is left for an
    // event without details. A place alone still gives the tag and its PLAC line.
    void event(std::string_view tag, DateValue date, DateQualifier qualifier,
               std::string_view place) {
        const auto dateText = gedcomDate(date, qualifier);
        if (dateText.empty() && place.empty()) {
            return;
        }
        out_.line(1, tag);
        if (!dateText.empty()) {
            out_.line(2, "DATE", dateText);
        }
        if (!place.empty()) {
            out_.line(2, "PLAC", place);
        }
    }

    void note(int level, std::string_view comments) {
        if (comments.empty()) {
            return;
        }
        // The number is taken before the text is queued: with two notes waiting, the next one is
        // N3. Equal comments each get a note of their own.
        out_.pointer(level, "NOTE", noteXref(notes_.size()).view());
        notes_.push_back(comments);
    }

    // An end date makes a period: both dates give "FROM ... TO ...", the end alone "TO ...". A
    // start alone is written as a plain date.
    void residence(const ExportAddress& a) {
        out_.line(1, "RESI");
        const auto from = gedcomDate(a.from);
        const auto to = gedcomDate(a.to);
        if (!to.empty()) {
            out_.line(2, "DATE", (from.empty() ? "TO " : "FROM " + from + " TO ") + to);
        } else if (!from.empty()) {
            out_.line(2, "DATE", from);
        }
        // The ADDR value holds only the streets, the second after a line break that the line
        // writer turns into a CONT line. With street2 alone the value starts with that break and
        // ADR1 is written empty, so street2 keeps its second place.
        const bool streets = !a.street1.empty() || !a.street2.empty();
        auto& lines = scratch_;
        lines.assign(streets ? a.street1 : std::string_view());
        if (streets && !a.street2.empty()) {
            lines += '\n';
            lines += a.street2;
        }
        // Written even when empty, as the level 3 lines below need an ADDR to belong to.
        out_.line(2, "ADDR", lines);
        if (streets) {
            out_.line(3, "ADR1", a.street1);
        }
        const std::pair<const char*, const std::string_view*> parts[] = {{"ADR2", &a.street2},
                                                                         {"CITY", &a.city},
                                                                         {"STAE", &a.state},
                                                                         {"POST", &a.postalCode},
                                                                         {"CTRY", &a.country}};
        for (const auto& [tag, value] : parts) {
            if (!value->empty()) {
                out_.line(3, tag, *value);
            }
        }
        if (!a.phone.empty()) {
            out_.line(2, "PHON", a.phone);
        }
    }

    // The surname goes between slashes: Ann and Smith give "Ann /Smith/", a missing given name
    // gives "/Smith/" and a missing surname "Ann //".
    void names(const ExportPerson& p) {
        auto& name = scratch_;
        name.clear();
        if (!p.given.empty()) {
            name += p.given;
            name += ' ';
        }
        name += '/';
        name += p.surname;
        name += '/';
        out_.line(1, "NAME", name);
        // A married woman who kept her name: her married name is her own.
        if ((p.nameFlags & database::IndividualRecord::NeverUnderSpouseSurname) != 0 &&
            p.sex == 'F' && !p.surname.empty()) {
            out_.line(1, "NAME", name);
            out_.line(2, "TYPE", "married");
        }
    }

    void parents(const ExportPerson& p) {
        const int family = families_.childOf[static_cast<std::size_t>(p.id)];
        if (family < 0) {
            return;
        }
        const auto& parents = families_.families[static_cast<std::size_t>(family)];
        const auto xref = familyXref(family);
        const auto flags = p.qualifierFlags;
        // An adoption bit counts only when that parent is in the family. Flags 0x05 with both
        // parents present give PEDI adopted and ADOP BOTH; with the mother missing they give only
        // ADOP HUSB.
        const bool byFather = parents.husband > 0 && (flags & AdoptedFather) != 0;
        const bool byMother = parents.wife > 0 && (flags & AdoptedMother) != 0;
        out_.pointer(1, "FAMC", xref.view());
        if (byFather && byMother) {
            out_.line(2, "PEDI", "adopted");
        }
        // Either uncertain bit marks the link as a whole, since STAT stands under FAMC and not
        // under one parent.
        if ((flags & (UncertainFather | UncertainMother)) != 0) {
            out_.line(2, "STAT", "challenged");
        }
        if (byFather || byMother) {
            out_.line(1, "ADOP");
            out_.pointer(2, "FAMC", xref.view());
            out_.line(3, "ADOP", byFather && byMother ? "BOTH" : byFather ? "HUSB" : "WIFE");
        }
    }

    void individual(const ExportPerson& p) {
        out_.record(individualXref(p.id).view(), "INDI");
        names(p);
        out_.line(1, "SEX", p.sex == 'M' ? "M" : p.sex == 'F' ? "F" : "U");
        event("BIRT", p.birth, birthQualifier(p.qualifierFlags), p.birthPlace);
        event("DEAT", p.death, deathQualifier(p.qualifierFlags), p.deathPlace);
        if (!p.occupation.empty()) {
            out_.line(1, "OCCU", p.occupation);
        }
        if (p.address) {
            residence(*p.address);
        }
        note(1, p.comments);
        parents(p);
        for (const int family : families_.partnerIn[static_cast<std::size_t>(p.id)]) {
            out_.pointer(1, "FAMS", familyXref(family).view());
        }
    }

    void family(int index, const GedcomFamily& f) {
        out_.record(familyXref(index).view(), "FAM");
        if (f.husband > 0) {
            out_.pointer(1, "HUSB", individualXref(f.husband).view());
        }
        if (f.wife > 0) {
            out_.pointer(1, "WIFE", individualXref(f.wife).view());
        }
        for (const auto child : f.children) {
            out_.pointer(1, "CHIL", individualXref(child).view());
        }
        if (f.marriage == nullptr) {
            return;
        }
        const auto& m = *f.marriage;
        // Worked out before the MARR line, whose value depends on it: with no date and no place
        // that line is "1 MARR Y", otherwise a bare tag with the details below.
        const auto date = gedcomDate(m.date);
        // A marriage record is a MARR event even when nothing of it is known.
        out_.line(1, "MARR", date.empty() && m.place.empty() ? "Y" : "");
        if (!date.empty()) {
            out_.line(2, "DATE", date);
        }
        if (!m.place.empty()) {
            out_.line(2, "PLAC", m.place);
        }
        if (const auto end = gedcomDate(m.endDate); !end.empty()) {
            out_.line(1, "DIV");
            out_.line(2, "DATE", end);
        }
        if (m.address) {
            residence(*m.address);
        }
        note(1, m.comments);
    }

    const ExportSet& set_;
    const GedcomSource& source_;
    GedcomFamilies families_;
    ExportOutput& output_;
    GedcomOut out_;
    std::vector<std::string_view> notes_; // the set's texts, written after the families
    std::string scratch_;                 // a value made of parts, reused from line to line
};

} // namespace

// Copies the comment in one pass, taking each backslash as a forced break. The last line has no
// break after it, so its length does not matter.
std::string noteText(std::string_view comments) {
    std::string text;
    std::size_t lineStart = 0;
    for (const char c : comments) {
        if (c != '\\') {
            text += c;
            continue;
        }
        // Only the text since the last break is measured: a line of 59 characters gets one line
        // feed, one of 60 gets two.
        const bool long_ = characters(std::string_view(text).substr(lineStart)) >= WrappedLine;
        text += long_ ? "\n\n" : "\n";
        lineStart = text.size();
    }
    return text;
}

void gedcomExport(const ExportSet& set, const GedcomSource& source, ExportOutput& output) {
    GedcomWriter(set, source, output).run();
}

std::string gedcomExport(const ExportSet& set, const GedcomSource& source) {
    WholeText text;
    gedcomExport(set, source, text);
    return text.take();
}

} // namespace exports
