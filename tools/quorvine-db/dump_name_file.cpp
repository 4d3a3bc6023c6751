/*
 * Reads the file as records, builds a NameContext from them and prints the header, then one line
 * per individual. The link checks run in a second pass over the same individuals: checkLinks
 * compares stored links with the number of individuals, checkChildren follows the chain that
 * starts at firstChild, and checkPedigreeLoops gets the whole context last. Findings go through
 * DumpOutput::damage, which counts them, while the return value tells only whether the file could
 * be read.
 */
#include "dump_name_file.hpp"

#include "database/name_file.hpp"
#include "dump_text.hpp"
#include "name_context.hpp"
#include "pedigree_loops.hpp"
#include "platform/shown_text.hpp"

#include <algorithm>
#include <set>
#include <string>

namespace qdb {
namespace {

using database::IndividualRecord;

// No one has this many children; a longer chain is damaged even when it does not loop.
constexpr int MaxChildren = 1000;

// A span over the parameter itself is enough, since hexBytes builds its own string before
// returning: 10 gives 0x0A.
std::string hexByte(std::uint8_t byte) {
    return "0x" + hexBytes(std::span(&byte, 1));
}

// Names and sex go through quotedText, so code page 437 letters stay readable; IDs and record
// numbers print as stored, 0 included.
void showIndividual(std::ostream& out, int id, const IndividualRecord& r) {
    out << '#' << id << " recordId=" << r.recordId << " surname=" << quotedText(r.surname.trimmed())
        << " given=" << quotedText(r.given.trimmed())
        << " sex=" << quotedText(std::string(1, r.sex)) << " birth=" << dateText(r.birthDate)
        << " death=" << dateText(r.deathDate) << " father=" << r.fatherId
        << " mother=" << r.motherId << " firstChild=" << r.firstChildId
        << " nextOfFather=" << r.nextChildOfFather << " nextOfMother=" << r.nextChildOfMother
        << " places=" << r.placesRec << " marriage=" << r.marriageRec << " address=" << r.addressRec
        << " comment=" << r.commentRec << " occupation=" << r.occupationRec
        << " qualifierFlags=" << hexByte(r.qualifierFlags) << " nameFlags=" << hexByte(r.nameFlags);
    if (r.keepsOwnSurname()) {
        out << " (never under a spouse's surname)";
    }
    out << '\n';
}

void checkLinks(const NameContext& names, int id, DumpOutput& dump) {
    const auto& r = names.individual(id);
    const struct {
        const char* name;
        std::int16_t value;
    } links[] = {{"father", r.fatherId},
                 {"mother", r.motherId},
                 {"firstChild", r.firstChildId},
                 {"nextOfFather", r.nextChildOfFather},
                 {"nextOfMother", r.nextChildOfMother}};
    // IDs run from 1 to count(), so among 40 individuals a link of 41 is damage, while 40 and 0
    // pass.
    for (const auto& link : links) {
        if (link.value > names.count()) {
            dump.damage("individual " + std::to_string(id) + ": " + link.name + ' ' +
                        std::to_string(link.value) + " is past the last individual " +
                        std::to_string(names.count()));
        }
    }
}

// Walks the children chain as quorvine does, stopping at the first link that cannot be
// followed and at the first child met twice.
void checkChildren(const NameContext& names, int parentId, DumpOutput& dump) {
    std::set<int> seen;
    int child = names.individual(parentId).firstChildId;
    const std::string where = "children chain of " + std::to_string(parentId);
    while (child > 0) {
        if (!names.hasId(child)) {
            return; // already noted as a link past the end
        }
        // insert reports false for an ID already in the set, so a chain 5, 8, 5 ends at the second
        // 5 instead of running forever.
        if (!seen.insert(child).second) {
            dump.damage(where + " loops back to " + std::to_string(child));
            return;
        }
        // A chain of 1000 different children still passes; the 1001st ends the walk.
        if (static_cast<int>(seen.size()) > MaxChildren) {
            dump.damage(where + " is longer than " + std::to_string(MaxChildren));
            return;
        }
        // A child has one next link for its father and one for its mother, so the parent's ID goes
        // along with the child's record.
        child = database::nextChild(static_cast<std::int16_t>(parentId), names.individual(child));
    }
}

} // namespace

bool dumpNameFile(const std::filesystem::path& path, DumpOutput& dump) {
    const auto set = readRecordSet(path, database::name_layout::RecordLength);
    if (!set) {
        return false;
    }
    const auto names = nameContextOf(path, *set);
    // The result is still true, because the file was read; the damage count carries the bad
    // header.
    if (!names) {
        dump.damage("the header is not a NAME header");
        return true;
    }
    const auto& header = names->header;
    dump.line() << "NAME file " << platform::shown(path) << ", " << set->recordLength
                << "-byte records, " << set->count() << " records\n"
                << "header fileType=\"N\" individualCount=" << header.individualCount
                << " fileStamp=" << hexBytes(header.fileStamp) << '\n';
    noteShape(*set, dump);
    // The order matters: surplus records are mentioned only once the header's count is known to be
    // neither negative nor above what the file holds. With a count of 100 and 103 items the line
    // says 3 records, as a note and not as damage.
    if (header.individualCount < 0) {
        dump.damage("the header counts a negative number of individuals");
    } else if (header.individualCount > names->count()) {
        dump.damage("the header counts " + std::to_string(header.individualCount) +
                    " individuals but the file holds " + std::to_string(names->count()));
    } else if (set->itemCount() > header.individualCount) {
        dump.line() << set->itemCount() - header.individualCount
                    << " records after the last individual are not read by quorvine\n";
    }
    for (int id = 1; id <= names->count(); ++id) {
        showIndividual(dump.line(), id, names->individual(id));
    }
    // A separate pass, so that link damage follows the whole list of individuals instead of
    // breaking it up.
    for (int id = 1; id <= names->count(); ++id) {
        checkLinks(*names, id, dump);
        checkChildren(*names, id, dump);
    }
    checkPedigreeLoops(*names, dump);
    return true;
}

} // namespace qdb
