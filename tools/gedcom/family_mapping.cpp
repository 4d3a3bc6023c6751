/*
 * Maps the individuals and families of a GEDCOM file to the people and marriages of the family
 * database. One object does this in a fixed order of steps: it numbers the records, reads the
 * families, then the individuals, and finally settles parents, ancestry loops, the order of
 * families and children, and kept names. The lines of the record being read sit in one shared
 * buffer that the next record overwrites, so the later steps work from small facts stored per
 * person and per family. IDs of people and numbers of marriages count from 1 with 0 for none;
 * families are indexed from 0 with -1 for none.
 */
#include "gedcom/family_mapping.hpp"

#include "database/address_record.hpp"
#include "database/misc_layout.hpp"
#include "database/name_record.hpp"
#include "dbkit/family.hpp"
#include "gedcom/gedcom_date.hpp"
#include "gedcom/personal_name.hpp"
#include "gedcom/xref_index.hpp"

#include <algorithm>
#include <optional>
#include <string_view>

namespace gedcom {
namespace {

using Index = std::size_t;
using dbkit::Address;
using dbkit::DateValue;
namespace ni = database::name_layout::individual;
namespace wide = database::address_layout::wide_record;
constexpr std::size_t PlaceWidth = database::misc_layout::places::PlaceWidth;
constexpr std::size_t OccupationWidth = database::misc_layout::occupation::OccupationWidth;

// The parent marks: "*" beside an adoptive parent, "?" beside an uncertain one.
constexpr std::uint8_t AdoptedFather = 0x01;
constexpr std::uint8_t UncertainFather = 0x02;
constexpr std::uint8_t AdoptedMother = 0x04;
constexpr std::uint8_t UncertainMother = 0x08;

// The xref a pointer value names, without its @ signs. GEDCOM 7's @VOID@, a pointer to no
// record, gives an empty one.
std::optional<std::string_view> pointerIn(std::string_view value) {
    // Blanks around the pointer are ignored: in " @I1@ " first is 1 and last is 4, and the two
    // characters between them give "I1". "@@" is refused because nothing stands between its signs.
    // The result is a view into the value passed in.
    const auto first = value.find_first_not_of(' ');
    const auto last = value.find_last_not_of(' ');
    if (first == std::string_view::npos || last - first < 2 || value[first] != '@' ||
        value[last] != '@') {
        return std::nullopt;
    }
    const auto xref = value.substr(first + 1, last - first - 1);
    return xref == "VOID" ? std::string_view() : xref;
}

// A pointer to a record: a pointer, not @VOID@.
std::optional<std::string_view> recordPointerIn(std::string_view value) {
    const auto xref = pointerIn(value);
    return xref && !xref->empty() ? xref : std::nullopt;
}

// Changes the letters a to z and leaves other bytes alone, which is enough for the keywords it is
// compared with.
std::string upper(std::string_view text) {
    std::string out(text);
    for (auto& c : out) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return out;
}

// Programs that write GEDCOM wrap a long note into CONT lines of their own width; a line that
// long is taken to go on in the next, so the report can wrap the paragraph to its own width.
constexpr std::size_t WrappedLine = 60;

// A note as comment records: a GEDCOM line break after a short line, an empty line, or an
// HTML note's paragraph or line break becomes the comments' forced break "\", a backslash of the
// text itself a slash, and every run of blanks one blank, since three blanks end a comment.
std::vector<std::string> commentPieces(const std::vector<std::string>& notes) {
    std::string text;
    for (const auto& note : notes) {
        std::string one;
        std::size_t lineLength = 0;
        for (const char c : note) {
            char d = c == '\\' ? '/' : c;
            if (c == '\n' || c == HardBreak) {
                // A line feed after 72 characters becomes a blank and the paragraph runs on; after
                // 20 characters it becomes a break. A HardBreak is a break whatever the length.
                // The length counts the note's own characters, including blanks that are dropped
                // below.
                d = c == '\n' && lineLength >= WrappedLine ? ' ' : '\\';
                lineLength = 0;
            } else {
                ++lineLength;
            }
            // Blanks at the start of a note, after another blank or after a break are dropped.
            if (d == ' ' && (one.empty() || one.back() == ' ' || one.back() == '\\')) {
                continue;
            }
            // A blank just before a break goes too, and since blanks never double there is one at
            // most. This also settles a long line followed by an empty one: the first line feed
            // gives a blank, the second replaces it by a single break.
            if (d == '\\' && !one.empty() && one.back() == ' ') {
                one.pop_back();
            }
            one += d;
        }
        // Breaks and blanks at the end would only put empty lines before the next note.
        while (!one.empty() && (one.back() == ' ' || one.back() == '\\')) {
            one.pop_back();
        }
        // A note with nothing left adds no separator, so two breaks never meet merely because a
        // note was empty.
        if (!one.empty()) {
            text += (text.empty() ? "" : "\\") + one;
        }
    }
    return dbkit::commentPieces(text);
}

// One FAMC line of the individual, with the marks its PEDI and STAT lines give. It lives only
// until chooseParentFamily has picked one of them.
struct ChildLink {
    std::string_view family;
    int line = 0; // its number in the file
    bool adopted = false;
    bool uncertain = false;
};

// One ADOP event that names a family. Both partners count as adopting unless the ADOP line below
// its FAMC says HUSB or WIFE.
struct AdoptionEvent {
    std::string_view family;
    bool byHusband = true;
    bool byWife = true;
};

// What is kept of an individual's record once it is read: the links its FAMC and FAMS lines
// make are resolved as it is read, so that none of them is held for the whole file.
struct IndividualFacts {
    Index record = 0;
    // A NAME of TYPE married, or a _MARNM, gives her own surname.
    bool marriedUnderOwnName = false;
    // An index into families_, or -1 while no parents are known. First set from the FAMC lines,
    // then, for those who have none, from a family's CHIL lines.
    int parentFamily = -1;
    bool namesParents = false; // a FAMC line points to a record
    std::vector<int> families; // where this individual is husband or wife, in order
};

// The links of the individual's record being read.
struct RecordLinks {
    std::vector<ChildLink> famc;
    std::vector<AdoptionEvent> adoptions;
};

struct FamilyFacts {
    Index record = 0;
    std::string_view xref;
    // IDs of the partners; 0 where the line is absent, is @VOID@ or leads to no individual.
    std::int16_t husband = 0;
    std::int16_t wife = 0;
    std::vector<std::int16_t> listed; // CHIL, in order
    // The children that really have this family as parents, filled by chooseParents. It can differ
    // from the listed ones, since a child may belong to another family or be named by its FAMC
    // alone.
    std::vector<std::int16_t> children;
    // The start of the first MARR event's date, kept here because the marriage record is moved
    // away and orderFamilies still needs it.
    DateValue date;
    bool married = false; // a MARR, DIV or ANUL event
    int number = 0;       // its marriage record, from 1; 0 for none
};

// Carries out one import. run() moves the result out at its end, so an object serves for a single
// call.
class Mapper {
  public:
    Mapper(std::string_view file, const std::vector<RecordStart>& records, TextReading& reading,
           ImportLog& log)
        : file_(file), records_(records), reading_(reading), log_(log) {}

    MappedFamily run() {
        findRecords();
        // Families come before individuals because addSpouseFamily checks a FAMS line against the
        // husband and wife already read. It also makes the marriage numbers follow the order of
        // the families in the file.
        for (auto& family : families_) {
            readFamily(family);
        }
        for (std::size_t i = 0; i < people_.size(); ++i) {
            readIndividual(static_cast<std::int16_t>(i + 1));
        }
        // Each step from here on rests on the ones before: orderFamilies dates families by the
        // children chosen here, orderChains copies the sorted families, and markKeptNames takes
        // the last marriage of that order.
        chooseParents();
        breakLoops();
        orderFamilies();
        orderChains();
        markKeptNames();
        // One entry for the whole file instead of one per note; the count is complete only after
        // both reading loops.
        if (reading_.htmlNotes > 0) {
            log_.add(reading_.firstHtmlLine, LogKind::Note,
                     std::to_string(reading_.htmlNotes) +
                         (reading_.htmlNotes == 1 ? " note is" : " notes are") +
                         " written as HTML: their tags were removed, their paragraphs and line "
                         "breaks became comment line breaks, and their character references "
                         "(&amp;, &#233;) were decoded");
        }
        return std::move(result_);
    }

  private:
    // The ID must be 1 or more. 0 stands for nobody, so callers test for it before they come here.
    dbkit::Person& person(std::int16_t id) {
        return result_.family.people[static_cast<std::size_t>(id - 1)];
    }
    IndividualFacts& facts(std::int16_t id) { return people_[static_cast<std::size_t>(id - 1)]; }
    int line(Index at) const { return lines_[at].number; }
    int recordLine(Index record) const { return records_[record].number; }

    // Reads the record's lines; lines_[0] is then its level-0 line.
    void enter(Index record) { recordLines(file_, records_[record], lines_); }

    void dropDuplicate(const Line& record, std::string_view kind) {
        log_.add(record.number, LogKind::RecordDropped,
                 std::string(kind) + " record @" + std::string(record.xref) +
                     "@ has the cross-reference of an earlier one and is left out");
    }

    // Each record's xref first, so that of records with one xref the first is known as the one
    // kept; then IDs for the individuals and places for the families, in file order.
    void findRecords() {
        std::vector<Line> heads;
        heads.reserve(records_.size());
        for (Index at = 0; at < records_.size(); ++at) {
            heads.push_back(recordHead(file_, records_[at]));
            const auto& record = heads.back();
            // Without a cross-reference no pointer can lead to the record, so it is not indexed.
            // It still gets its place below.
            if (record.xref.empty()) {
                continue;
            }
            const auto index = static_cast<std::uint32_t>(at);
            if (record.tag == "INDI") {
                individuals_.add(record.xref, index);
            } else if (record.tag == "FAM") {
                familyRecords_.add(record.xref, index);
            } else if (record.tag == "NOTE" || record.tag == "SNOTE") {
                notes_.add(record.xref, index);
            }
        }
        for (auto* index : {&individuals_, &familyRecords_, &notes_}) {
            index->seal();
        }
        // Filled in only for records that are kept. The index leads to no dropped duplicate, so
        // the 0 left in such a record's slot is not taken for a family index or an ID.
        slot_.assign(records_.size(), 0);
        auto keeps = [&](const XrefIndex& index, Index at) {
            // A record is kept when it has no cross-reference or when looking up its own leads
            // back to itself; a later record with the same one finds the earlier record instead.
            return heads[at].xref.empty() || index.find(heads[at].xref) == at;
        };
        for (Index at = 0; at < records_.size(); ++at) {
            const auto& record = heads[at];
            if (record.tag == "INDI") {
                if (!keeps(individuals_, at)) {
                    dropDuplicate(record, "individual");
                    continue;
                }
                // people_, the people of the result and the xrefs grow together, so that ID - 1 is
                // the index into all three.
                people_.push_back({});
                people_.back().record = at;
                result_.family.people.emplace_back();
                result_.xrefs.emplace_back(record.xref);
                // Taken after the push, so the third individual gets ID 3, whereas the third
                // family below gets index 2.
                slot_[at] = static_cast<int>(people_.size());
            } else if (record.tag == "FAM") {
                if (!keeps(familyRecords_, at)) {
                    dropDuplicate(record, "family");
                    continue;
                }
                families_.push_back({});
                families_.back().record = at;
                families_.back().xref = record.xref;
                slot_[at] = static_cast<int>(families_.size() - 1);
            }
        }
    }

    // The ID of the individual, or the index of the family, with this xref.
    std::optional<int> slotOf(const XrefIndex& index, std::string_view xref) const {
        const auto record = index.find(xref);
        return record ? std::optional<int>(slot_[*record]) : std::nullopt;
    }

    // The individual a pointer line names, or 0 (with the missing link logged).
    std::int16_t individualAt(Index at, std::string_view role) {
        const auto xref = pointerIn(lines_[at].value);
        if (!xref) {
            log_.add(line(at), LogKind::MissingLink,
                     std::string(role) + " is no pointer to a record: \"" +
                         std::string(lines_[at].value) + "\"");
            return 0;
        }
        if (xref->empty()) {
            return 0; // @VOID@: the file says there is none
        }
        const auto id = slotOf(individuals_, *xref);
        if (!id) {
            log_.add(line(at), LogKind::MissingLink,
                     std::string(role) + " @" + std::string(*xref) +
                         "@ is no individual of the file");
            return 0;
        }
        return static_cast<std::int16_t>(*id);
    }

    // Returns -1 and logs the link when the family is not found. 0 is a real family here, unlike
    // the ID 0 of an individual, so callers test for less than 0.
    int familyNamed(std::string_view xref, int lineNumber, std::string_view role) {
        const auto family = slotOf(familyRecords_, xref);
        if (!family) {
            log_.add(lineNumber, LogKind::MissingLink,
                     std::string(role) + " @" + std::string(xref) + "@ is no family of the file");
            return -1;
        }
        return *family;
    }

    GedcomDate dateOf(Index event, std::string_view what) {
        const auto at = text_.child(event, "DATE");
        if (at == 0) {
            return {};
        }
        const auto written = text_.value(at, what);
        auto date = parseDate(written);
        // A date that was not understood is logged and still returned; callers look at the date
        // itself to see whether it holds anything.
        if (!date.understood) {
            log_.add(line(at), LogKind::DateNotUnderstood,
                     std::string(what) + " " + quotedForLog(written) + ": " + date.note);
        } else if (!date.note.empty()) {
            log_.add(line(at), LogKind::Note,
                     std::string(what) + " " + quotedForLog(written) + ": " + date.note);
        }
        return date;
    }

    // The text of a NOTE line: its own, or that of the note record it points to.
    std::string noteText(Index at) {
        // A note is either written in place or a pointer to a record shared by several others. A
        // pointer to nothing gives empty text, which commentPieces then skips.
        if (const auto xref = pointerIn(lines_[at].value)) {
            if (xref->empty()) {
                return "";
            }
            const auto found = notes_.find(*xref);
            if (!found) {
                log_.add(line(at), LogKind::MissingLink,
                         "note @" + std::string(*xref) + "@ is no note record of the file");
                return "";
            }
            // Read apart, so that the record being read stays as it is.
            const auto noteLines = recordLines(file_, records_[*found]);
            return RecordText(noteLines, reading_, log_).noteText(0, "note");
        }
        return text_.noteText(at, "note");
    }

    std::string place(Index event) {
        const auto at = text_.child(event, "PLAC");
        return at == 0 ? std::string() : text_.fitPlace(text_.value(at, "place"), PlaceWidth, at);
    }

    // Reads a line's value and fits it to the width of the database field, with the line and name
    // at hand for the log.
    std::string field(Index at, std::string_view what, std::size_t width) {
        return text_.fit(text_.value(at, what), width, at, what);
    }

    // A residence from a RESI event (or from the record itself): its ADDR with ADR1, ADR2,
    // CITY, STAE, POST and CTRY, its PHON, else the parts of its PLAC; dated by its DATE.
    std::optional<Address> addressOf(Index event, bool ownDate) {
        Address address;
        // Stays false when there is neither ADDR, PHON nor a usable PLAC; the caller then gets no
        // address instead of an empty one. An ADDR line counts even when it has no text.
        bool any = false;
        if (const auto at = text_.child(event, "ADDR")) {
            std::vector<std::string> streets;
            const auto full = text_.longText(at, "address");
            std::size_t start = 0;
            // Splits the address into lines without leading blanks and skips blank ones. An empty
            // text passes once and yields no line.
            while (start <= full.size()) {
                const auto end = full.find('\n', start);
                auto part = full.substr(start, end == std::string::npos ? end : end - start);
                if (part.find_first_not_of(' ') != std::string::npos) {
                    streets.push_back(part.substr(part.find_first_not_of(' ')));
                }
                if (end == std::string::npos) {
                    break;
                }
                start = end + 1;
            }
            // Copies the value of a line below ADDR. The result tells whether that line exists,
            // not whether it has text, and decides below whether the free text is used.
            auto take = [&](std::string_view tag, std::string& into, std::size_t width,
                            std::string_view what) {
                if (const auto sub = text_.child(at, tag)) {
                    into = field(sub, what, width);
                    return true;
                }
                return false;
            };
            // With an ADR1 the free text of ADDR gives neither streets nor town, since it most
            // often repeats the same parts.
            const bool ownStreets = take("ADR1", address.street1, wide::StreetWidth, "street");
            take("ADR2", address.street2, wide::StreetWidth, "street");
            const bool ownCity = take("CITY", address.city, wide::CityWidth, "city");
            take("STAE", address.state, wide::StateWidth, "state");
            take("POST", address.postalCode, wide::PostalCodeWidth, "postal code");
            take("CTRY", address.country, wide::CountryWidth, "country");
            if (!ownStreets) {
                // A last line beyond two, without CITY, is most often the town.
                if (streets.size() > 2 && !ownCity) {
                    // "12 Mill Lane", "Flat 3" and "Leeds" give the city Leeds and two street
                    // lines. With only two lines both stay streets.
                    address.city = text_.fit(streets.back(), wide::CityWidth, at, "city");
                    streets.pop_back();
                }
                if (!streets.empty()) {
                    address.street1 = text_.fit(streets[0], wide::StreetWidth, at, "street");
                }
                if (streets.size() > 1) {
                    // There are just two street fields, so the second line and those after it are
                    // joined with commas: lines B and C become "B, C".
                    std::string rest = streets[1];
                    for (std::size_t i = 2; i < streets.size(); ++i) {
                        rest += ", " + streets[i];
                    }
                    address.street2 = text_.fit(rest, wide::StreetWidth, at, "street");
                }
            }
            // The place is used only when there is no ADDR, and only for a RESI event.
            any = true;
        } else if (const auto at = text_.child(event, "PLAC"); at != 0 && ownDate) {
            std::vector<std::string> parts;
            const auto whole = text_.value(at, "place");
            std::size_t start = 0;
            while (true) {
                const auto comma = whole.find(',', start);
                auto part = whole.substr(start, comma == std::string::npos ? comma : comma - start);
                const auto first = part.find_first_not_of(' ');
                parts.push_back(first == std::string::npos
                                    ? std::string()
                                    : part.substr(first, part.find_last_not_of(' ') - first + 1));
                if (comma == std::string::npos) {
                    break;
                }
                start = comma + 1;
            }
            // Empty parts go first, so that "Leeds,,England" counts as two parts and the positions
            // below hold.
            std::erase_if(parts, [](const std::string& p) { return p.empty(); });
            if (!parts.empty()) {
                // The first part is the city, the last the country and the one before it the
                // state: "Leeds, Yorkshire, England" fills all three. Two parts give city and
                // country, one the city alone. With more than three, the ones in between are left
                // out.
                address.city = text_.fit(parts.front(), wide::CityWidth, at, "city");
                if (parts.size() >= 2) {
                    address.country = text_.fit(parts.back(), wide::CountryWidth, at, "country");
                }
                if (parts.size() >= 3) {
                    address.state =
                        text_.fit(parts[parts.size() - 2], wide::StateWidth, at, "state");
                }
                any = true;
            }
        }
        if (const auto at = text_.child(event, "PHON")) {
            address.phone = field(at, "phone", wide::PhoneWidth);
            any = true;
        }
        if (!any) {
            return std::nullopt;
        }
        // The record as a whole has no date of residence, so its own address stays undated.
        if (ownDate) {
            const auto date = dateOf(event, "residence date");
            address.from = date.date;
            address.to = date.mark == DateMark::Range ? date.end : DateValue{};
        }
        return address;
    }

    // The latest of the residences (the last in the file among those equally dated).
    std::optional<Address> residence(Index record) {
        // The address written directly in the record is the starting point, and the RESI events
        // compete with it.
        std::optional<Address> chosen = addressOf(record, false);
        forEachChild(lines_, record, [&](Index at) {
            if (lines_[at].tag != "RESI") {
                return;
            }
            if (auto address = addressOf(at, true)) {
                // A later line wins unless it begins earlier, so of two equal dates the second is
                // kept.
                if (!chosen || !(address->from < chosen->from)) {
                    chosen = std::move(address);
                }
            }
        });
        return chosen;
    }

    void readFamily(FamilyFacts& family) {
        dbkit::Marriage marriage;
        std::vector<std::string> notes;
        bool ended = false;
        bool wed = false;
        enter(family.record);
        forEachChild(lines_, 0, [&](Index at) {
            const auto tag = lines_[at].tag;
            if (tag == "HUSB" || tag == "WIFE") {
                const auto id = individualAt(at, tag == "HUSB" ? "husband" : "wife");
                auto& slot = tag == "HUSB" ? family.husband : family.wife;
                // The slot is taken by the first pointer that leads to an individual. One that
                // leads nowhere gives 0 and leaves the slot open for a later line.
                if (id > 0 && slot == 0) {
                    slot = id;
                } else if (id > 0) {
                    log_.add(line(at), LogKind::LeftOut,
                             "a second " + std::string(tag == "HUSB" ? "husband" : "wife") +
                                 " in one family is left out");
                }
            } else if (tag == "CHIL") {
                if (const auto id = individualAt(at, "child")) {
                    family.listed.push_back(id);
                }
            } else if (tag == "MARR" && !wed) {
                // Only the first MARR event is read; wed keeps later ones from replacing its date
                // and place.
                family.married = true;
                wed = true;
                const auto date = dateOf(at, "marriage date");
                family.date = date.date;
                marriage.date = date.date;
                if (date.mark == DateMark::Range) {
                    marriage.endDate = date.end;
                }
                marriage.place = place(at);
            } else if ((tag == "DIV" || tag == "ANUL") && !ended) {
                // "DIV N", as some programs write, says there was no divorce.
                const auto value = upper(lines_[at].value);
                // Leaves before ended is set, so a real divorce further down is still read.
                if (value == "N" || value == "NO") {
                    return;
                }
                family.married = true;
                ended = true;
                const auto date = dateOf(at, "divorce date");
                if (!date.date.isEmpty()) {
                    marriage.endDate = date.date;
                } else {
                    log_.add(line(at), LogKind::Note,
                             "a divorce without a date: the marriage record cannot show it "
                             "ended");
                }
            } else if (tag == "NOTE" || tag == "SNOTE") {
                notes.push_back(noteText(at));
            }
        });
        // Notes and address are taken while lines_ still holds this family; noteText does not
        // disturb it, as it reads note records into lines of their own.
        marriage.comments = commentPieces(notes);
        marriage.address = residence(0);
        // Its marriage record, straight away, so that none is held twice.
        const bool bothPartners = family.husband > 0 && family.wife > 0;
        // Two partners make a marriage even without an event. One partner alone needs a MARR, DIV
        // or ANUL, and a family without partners never gets a record.
        const bool onePartner = (family.husband > 0) != (family.wife > 0);
        if (bothPartners || (onePartner && family.married)) {
            marriage.partner1Id = family.husband;
            marriage.partner2Id = family.wife;
            result_.family.marriages.push_back(std::move(marriage));
            // The number is the size after the push: the first marriage is 1, so number - 1 is its
            // index.
            family.number = static_cast<int>(result_.family.marriages.size());
        }
    }

    void readEvent(std::int16_t id, Index at, std::string_view tag) {
        // BIRT first, else CHR, else BAPM; DEAT, else BURI, else CREM.
        static constexpr std::string_view Births[] = {"BIRT", "CHR", "BAPM"};
        static constexpr std::string_view Deaths[] = {"DEAT", "BURI", "CREM"};
        // The position in the list is the rank, 0 being the best; -1 means that the tag is not in
        // it.
        auto rank = [&](const auto& tags) {
            for (std::size_t i = 0; i < 3; ++i) {
                if (tags[i] == tag) {
                    return static_cast<int>(i);
                }
            }
            return -1;
        };
        const int birthRank = rank(Births);
        const int deathRank = rank(Deaths);
        if (birthRank < 0 && deathRank < 0) {
            return;
        }
        const bool birth = birthRank >= 0;
        const int r = birth ? birthRank : deathRank;
        auto& best = birth ? birthDateRank_ : deathDateRank_;
        auto& bestPlace = birth ? birthPlaceRank_ : deathPlaceRank_;
        auto& p = person(id);
        // Date and place are ranked apart: from a BIRT with a place only and a CHR with both, the
        // place comes from BIRT and the date from CHR. Being strictly less, the first of two BIRT
        // events wins.
        if (r < best && text_.child(at, "DATE") != 0) {
            const auto date = dateOf(at, birth ? "birth date" : "death date");
            // A date that came out empty does not claim the rank, so a lesser event can still
            // supply one.
            if (!date.date.isEmpty()) {
                best = r;
                (birth ? p.birth : p.death) = date.date;
                // Birth marks use the bits 0x30 and death marks 0xC0. They are cleared first so
                // that no mark of a lesser event, such as an approximate christening, stays beside
                // the better date; the parent marks in the low four bits are left alone.
                const std::uint8_t mask = birth ? 0x30 : 0xC0;
                p.qualifierFlags = static_cast<std::uint8_t>((p.qualifierFlags & ~mask) |
                                                             qualifierBits(date.mark, !birth));
            }
        }
        if (r < bestPlace && text_.child(at, "PLAC") != 0) {
            bestPlace = r;
            (birth ? p.birthPlace : p.deathPlace) = place(at);
        }
    }

    void readIndividual(std::int16_t id) {
        auto& f = facts(id);
        auto& p = person(id);
        p.sex = ' ';
        // One worse than the lowest rank, 2, so the first event of any kind is accepted. This must
        // be done anew for each person, as the ranks are members.
        birthDateRank_ = birthPlaceRank_ = deathDateRank_ = deathPlaceRank_ = 3;
        bool named = false;
        RecordLinks links;
        std::vector<std::string> marriedSurnames; // from NAME TYPE married and _MARNM
        std::vector<std::string> notes;
        enter(f.record);
        forEachChild(lines_, 0, [&](Index at) {
            const auto tag = lines_[at].tag;
            if (tag == "NAME") {
                const auto type = upper(text_.childValue(at, "TYPE", "name type"));
                // The first NAME is the person's name whatever its TYPE. A later one matters only
                // for the surname it gives as a married name.
                if (!named) {
                    named = true;
                    auto name = readPersonalName(text_, at);
                    p.surname = text_.fit(name.surname, ni::SurnameWidth, at, "surname");
                    p.given = text_.fit(name.given, ni::GivenWidth, at, "given names");
                } else if (type == "MARRIED") {
                    marriedSurnames.push_back(readPersonalName(text_, at).surname);
                }
                // Looks below each NAME, the first included, since a married name may be written
                // there as well as at the level of the record.
                forEachChild(lines_, at, [&](Index sub) {
                    if (lines_[sub].tag == "_MARNM") {
                        marriedSurnames.push_back(text_.value(sub, "married name"));
                    }
                });
            } else if (tag == "_MARNM") {
                marriedSurnames.push_back(text_.value(at, "married name"));
            } else if (tag == "SEX") {
                const auto sex = upper(lines_[at].value);
                // Only the first letter counts, so "Male" and "M" are the same; other values leave
                // the sex blank.
                p.sex = sex.starts_with("M") ? 'M' : sex.starts_with("F") ? 'F' : ' ';
            } else if (tag == "FAMC") {
                if (const auto xref = recordPointerIn(lines_[at].value)) {
                    ChildLink link{*xref, line(at)};
                    const auto pedigree = upper(text_.childValue(at, "PEDI", "pedigree"));
                    link.adopted = pedigree == "ADOPTED" || pedigree == "FOSTER";
                    const auto status = upper(text_.childValue(at, "STAT", "status"));
                    link.uncertain = status == "CHALLENGED" || status == "DISPROVEN";
                    links.famc.push_back(link);
                    // Set even if the family turns out to be missing, which keeps chooseParents
                    // from giving this person parents through a CHIL line.
                    f.namesParents = true;
                }
            } else if (tag == "FAMS") {
                if (const auto xref = recordPointerIn(lines_[at].value)) {
                    addSpouseFamily(id, *xref, line(at));
                }
            } else if (tag == "ADOP") {
                if (const auto famc = text_.child(at, "FAMC")) {
                    if (const auto xref = recordPointerIn(lines_[famc].value)) {
                        // This ADOP is the line below the event's FAMC, not the event itself.
                        // Without it the value is empty and both partners count as adopting.
                        const auto by = upper(text_.childValue(famc, "ADOP", "adopted by"));
                        links.adoptions.push_back({*xref, by != "WIFE", by != "HUSB"});
                    }
                }
            } else if (tag == "OCCU" && p.occupation.empty()) {
                p.occupation = field(at, "occupation", OccupationWidth);
            } else if (tag == "NOTE" || tag == "SNOTE") {
                notes.push_back(noteText(at));
            } else {
                // Whatever no branch took comes here, including a second OCCU, and is ignored
                // unless it is one of the birth or death tags.
                readEvent(id, at, tag);
            }
        });
        p.comments = commentPieces(notes);
        p.address = residence(0);
        // Compared only after all lines are read, as a married name may come before the NAME that
        // gives her surname.
        for (const auto& surname : marriedSurnames) {
            f.marriedUnderOwnName =
                f.marriedUnderOwnName || (!p.surname.empty() && sameWord(surname, p.surname));
        }
        // Also left to the end, because an ADOP event may follow the FAMC line it applies to.
        chooseParentFamily(id, links);
    }

    // A family the individual's FAMS names, in FAMS order, when it has him or her as partner.
    void addSpouseFamily(std::int16_t id, std::string_view xref, int lineNumber) {
        const int k = familyNamed(xref, lineNumber, "family");
        if (k < 0) {
            return;
        }
        auto& families = facts(id).families;
        const auto& family = families_[static_cast<std::size_t>(k)];
        // A FAMS line counts only when the family names this person as husband or wife; a repeated
        // line adds nothing.
        if ((family.husband == id || family.wife == id) &&
            std::find(families.begin(), families.end(), k) == families.end()) {
            families.push_back(k);
        }
    }

    // The first FAMC that leads to a family record gives the parents, with its marks.
    void chooseParentFamily(std::int16_t id, const RecordLinks& links) {
        for (const auto& link : links.famc) {
            const int family = familyNamed(link.family, link.line, "parents' family");
            if (family < 0) {
                continue;
            }
            facts(id).parentFamily = family;
            // PEDI marks both parents at once, while an ADOP event for the same family can add
            // just one: with the value WIFE only the mother is marked.
            bool adoptedByFather = link.adopted;
            bool adoptedByMother = link.adopted;
            for (const auto& adoption : links.adoptions) {
                if (adoption.family == link.family) {
                    adoptedByFather = adoptedByFather || adoption.byHusband;
                    adoptedByMother = adoptedByMother || adoption.byWife;
                }
            }
            // Added to the flags, not assigned, because readEvent has already put the date marks
            // into the upper bits.
            person(id).qualifierFlags |= (adoptedByFather ? AdoptedFather : 0) |
                                         (adoptedByMother ? AdoptedMother : 0) |
                                         (link.uncertain ? UncertainFather | UncertainMother : 0);
            return;
        }
    }

    void chooseParents() {
        // Children named only by their family's CHIL lines.
        for (std::size_t k = 0; k < families_.size(); ++k) {
            for (const auto child : families_[k].listed) {
                auto& f = facts(child);
                // The person's own FAMC lines go before the CHIL lines of families. If several
                // families list a child that has no FAMC pointer, the first in the file gets it.
                if (f.parentFamily < 0 && !f.namesParents) {
                    f.parentFamily = static_cast<int>(k);
                }
            }
        }
        for (std::size_t i = 0; i < people_.size(); ++i) {
            const int family = people_[i].parentFamily;
            if (family < 0) {
                continue;
            }
            auto& p = result_.family.people[i];
            const auto& parents = families_[static_cast<std::size_t>(family)];
            p.fatherId = parents.husband;
            p.motherId = parents.wife;
            // A mark beside a parent who is not recorded would have nothing to refer to.
            if (p.fatherId == 0) {
                p.qualifierFlags &= static_cast<std::uint8_t>(~(AdoptedFather | UncertainFather));
            }
            if (p.motherId == 0) {
                p.qualifierFlags &= static_cast<std::uint8_t>(~(AdoptedMother | UncertainMother));
            }
        }
        // Each family's children: its CHIL order, then those whose FAMC alone names it.
        std::vector<bool> taken(people_.size() + 1, false);
        for (std::size_t k = 0; k < families_.size(); ++k) {
            auto& family = families_[k];
            for (const auto child : family.listed) {
                // Passes over a child whose chosen parents are another family, and a child that is
                // listed twice.
                if (facts(child).parentFamily == static_cast<int>(k) && !taken[child]) {
                    taken[child] = true;
                    family.children.push_back(child);
                }
            }
        }
        for (std::size_t i = 0; i < people_.size(); ++i) {
            const int family = people_[i].parentFamily;
            // taken is indexed by ID, hence i + 1; those added here follow the listed children in
            // file order.
            if (family >= 0 && !taken[i + 1]) {
                families_[static_cast<std::size_t>(family)].children.push_back(
                    static_cast<std::int16_t>(i + 1));
            }
        }
        for (const auto& family : families_) {
            // These children already have 0 for both parents; this only tells the user so.
            if (family.husband == 0 && family.wife == 0 && !family.children.empty()) {
                log_.add(recordLine(family.record), LogKind::RecordDropped,
                         "family @" + std::string(family.xref) + "@ names neither partner: its " +
                             std::to_string(family.children.size()) +
                             " children have no parents on record");
            }
        }
    }

    // Someone who is their own ancestor: the parent link that closes the loop is dropped.
    void breakLoops() {
        const std::size_t n = people_.size();
        // A depth-first walk from each person up to the ancestors. A parent who is on the current
        // path is also a descendant, and that is a loop.
        std::vector<std::uint8_t> state(n + 1, 0); // 0 not seen, 1 on the path, 2 done
        struct Step {
            std::int16_t id;
            // The next link to follow: 0 for the father, 1 for the mother, 2 when both are done.
            int edge;
        };
        // A stack of its own instead of recursion, so a long line of ancestors does not use up the
        // call stack.
        std::vector<Step> path;
        for (std::size_t start = 1; start <= n; ++start) {
            if (state[start] != 0) {
                continue;
            }
            path.push_back({static_cast<std::int16_t>(start), 0});
            state[start] = 1;
            while (!path.empty()) {
                auto& step = path.back();
                if (step.edge == 2) {
                    state[static_cast<std::size_t>(step.id)] = 2;
                    path.pop_back();
                    continue;
                }
                auto& p = person(step.id);
                const bool fatherSide = step.edge == 0;
                // Advanced before anything is pushed: push_back may move the steps, and the
                // reference must not be used after it.
                ++step.edge;
                // A reference to the person's own field, so that setting it to 0 below removes the
                // link.
                auto& parent = fatherSide ? p.fatherId : p.motherId;
                if (parent <= 0) {
                    continue;
                }
                const auto parentState = state[static_cast<std::size_t>(parent)];
                // If 2 is the father of 1 and 1 the father of 2, the walk goes from 1 to 2 and
                // finds 1 on the path: 2 loses his father, 1 keeps his. The log comes first, as it
                // needs the parent's ID.
                if (parentState == 1) {
                    logLoop(step.id, parent, fatherSide);
                    parent = 0;
                    p.qualifierFlags &=
                        static_cast<std::uint8_t>(fatherSide ? ~(AdoptedFather | UncertainFather)
                                                             : ~(AdoptedMother | UncertainMother));
                } else if (parentState == 0) {
                    state[static_cast<std::size_t>(parent)] = 1;
                    path.push_back({parent, 0});
                }
            }
        }
    }

    void logLoop(std::int16_t child, std::int16_t parent, bool father) {
        const auto& c = person(child);
        const auto& p = person(parent);
        auto label = [&](std::int16_t id, const dbkit::Person& who) {
            return "@" + result_.xrefs[static_cast<std::size_t>(id - 1)] + "@ " +
                   quotedForLog(who.given + (who.surname.empty() ? "" : " " + who.surname));
        };
        log_.add(recordLine(facts(child).record), LogKind::Loop,
                 label(child, c) + " is recorded as his or her own ancestor: the link to " +
                     (father ? "father " : "mother ") + label(parent, p) +
                     " closes the loop and is dropped");
    }

    // Each person's families: FAMS order (taken as each record is read), those found only by the
    // family's HUSB or WIFE after them, then sorted by date.
    void orderFamilies() {
        for (std::size_t k = 0; k < families_.size(); ++k) {
            for (const auto partner : {families_[k].husband, families_[k].wife}) {
                if (partner > 0) {
                    // Collected in file order of the families, which is the order in which links
                    // missing from a person's FAMS lines are added.
                    partnerOf_.emplace_back(partner, static_cast<int>(k));
                }
            }
        }
        for (const auto& [partner, k] : partnerOf_) {
            auto& families = facts(partner).families;
            // Skips families already known from FAMS, and keeps a person named as both husband and
            // wife from getting one family twice.
            if (std::find(families.begin(), families.end(), k) == families.end()) {
                families.push_back(k);
            }
        }
        // A family without a marriage date is dated by its first child's birth; one with
        // neither goes before the dated ones, as such families are most often the older ones.
        std::vector<DateValue> dates(families_.size());
        for (std::size_t k = 0; k < families_.size(); ++k) {
            dates[k] = families_[k].date;
            for (const auto child : families_[k].children) {
                const auto born = person(child).birth;
                // Takes the earliest birth, not that of the first child listed: children born in
                // 1872 and 1869 date the family 1869. Births without a year are passed over.
                if (families_[k].date.isEmpty() && born.year > 0 &&
                    (dates[k].isEmpty() || born < dates[k])) {
                    dates[k] = born;
                }
            }
        }
        for (auto& f : people_) {
            // The sort must be stable: families with equal dates, or with none, keep the FAMS
            // order built above.
            std::stable_sort(f.families.begin(), f.families.end(), [&](int a, int b) {
                return dates[static_cast<std::size_t>(a)] < dates[static_cast<std::size_t>(b)];
            });
        }
    }

    void orderChains() {
        for (std::size_t i = 0; i < people_.size(); ++i) {
            auto& p = result_.family.people[i];
            for (const int k : people_[i].families) {
                const auto& family = families_[static_cast<std::size_t>(k)];
                // Children are grouped by family in the sorted order, and both partners receive
                // them. A family without a marriage record still adds its children.
                p.childOrder.insert(p.childOrder.end(), family.children.begin(),
                                    family.children.end());
                if (family.number > 0) {
                    p.marriageOrder.push_back(family.number);
                }
            }
        }
    }

    void markKeptNames() {
        const auto& marriages = result_.family.marriages;
        for (std::size_t i = 0; i < people_.size(); ++i) {
            auto& p = result_.family.people[i];
            // The flag concerns a wife's surname, so the others are passed over, as are women
            // without a marriage record.
            if (p.sex != 'F' || p.marriageOrder.empty()) {
                continue;
            }
            const auto id = static_cast<std::int16_t>(i + 1);
            bool kept = people_[i].marriedUnderOwnName;
            // The list was built in date order, so its last number is the latest marriage; numbers
            // start at 1, hence the - 1.
            const auto& latest = marriages[static_cast<std::size_t>(p.marriageOrder.back() - 1)];
            const auto spouse = latest.partner1Id == id ? latest.partner2Id : latest.partner1Id;
            // A husband recorded without a surname has none that she could take. In a marriage
            // with one partner spouse is 0, and nothing follows from it.
            if (spouse > 0 && person(spouse).surname.empty()) {
                kept = true;
            }
            if (kept) {
                p.nameFlags |= database::IndividualRecord::NeverUnderSpouseSurname;
            }
        }
    }

    // The file's text must stay in place until run() returns: families_ keeps cross-references as
    // views, not copies.
    std::string_view file_;
    const std::vector<RecordStart>& records_;
    TextReading& reading_;
    ImportLog& log_;
    std::vector<Line> lines_; // of the record being read
    // Built from lines_, which must therefore be declared before it. It serves whichever record
    // enter() read last.
    RecordText text_{lines_, reading_, log_};
    MappedFamily result_;
    std::vector<IndividualFacts> people_;
    std::vector<FamilyFacts> families_;
    XrefIndex individuals_;
    XrefIndex familyRecords_;
    XrefIndex notes_;
    std::vector<int> slot_; // [record]: an individual's ID, a family's index
    // Pairs of a partner's ID and a family's index, filled and used by orderFamilies.
    std::vector<std::pair<std::int16_t, int>> partnerOf_;
    int birthDateRank_ = 3;
    int birthPlaceRank_ = 3;
    int deathDateRank_ = 3;
    int deathPlaceRank_ = 3;
};

} // namespace

MappedFamily mapFamily(std::string_view file, const std::vector<RecordStart>& records,
                       TextReading& reading, ImportLog& log) {
    return Mapper(file, records, reading, log).run();
}

} // namespace gedcom
