/*
 * Writes the demo database into a temporary folder, reads its files back as raw records and checks
 * them through the record views. DemoFiles holds the bytes and decoded people that the tests share
 * read-only; the fixture turns record and person numbers into lookups and walks the linked chains.
 * Some tests take ids or whole lists from a demo built in memory beside the files, so they rely on
 * both builds being alike. Two tests also run the tool on the written files.
 */
#include "database/address_record.hpp"
#include "database/comment_record.hpp"
#include "database/index_header.hpp"
#include "database/marriage_record.hpp"
#include "database/name_file.hpp"
#include "database/work_records.hpp"
#include "dbkit/demo_database.hpp"
#include "platform/record_file.hpp"
#include "session/session_block_file.hpp"
#include "support/file_text.hpp"
#include "support/temp_dir.hpp"
#include "tool_fixture.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>

namespace {

using database::IndividualRecord;
using Records = std::vector<std::vector<std::uint8_t>>;

// Reads a whole file as records of one fixed length. Record numbers start at 1, so record n lands
// at index n - 1. A file that cannot be opened gives an empty list and no failure, so a caller has
// to check before taking the first record.
Records readAll(const std::filesystem::path& path, int recordLength) {
    platform::RecordFile file;
    Records records;
    if (file.open(path, recordLength)) {
        for (long n = 1; n <= file.recordCount(); ++n) {
            records.push_back(file.read(n));
        }
    }
    return records;
}

using testing_support::fileText;

// The demo as written, read back through the record views; written once for all the tests.
struct DemoFiles {
    // GoogleTest's fatal assertions cannot be used in a constructor, so the outcome is kept in
    // `written` and `error` for SetUp to assert.
    DemoFiles() {
        written = dbkit::writeDemoDatabase(dir.path(), error);
        const auto names = readAll(dir / "NAME.DAT", database::name_layout::RecordLength);
        if (!names.empty()) {
            header = database::NameHeader::from(names.front());
        }
        // The first record is the header, so the individuals start at index 1: names[1] is the
        // person with id 1 and becomes people[0].
        for (std::size_t i = 1; i < names.size(); ++i) {
            people.push_back(IndividualRecord::from(names[i]));
        }
        // Unlike the people, these two lists keep their first record, so a link can serve as the
        // index as it stands: item 5 is misc[5].
        misc = readAll(dir / "MISC.DAT", database::misc_layout::RecordLength);
        address = readAll(dir / "ADDRESS.DAT", database::address_layout::WideRecordLength);
    }

    testing_support::TempDir dir;
    bool written = false;
    std::string error;
    // A build of its own, apart from the written one. Tests take ids such as thriceMarriedId from
    // here and look them up in the files, so the builder has to give the same result each time.
    dbkit::DemoDatabase demo = dbkit::buildDemoDatabase();
    database::NameHeader header;
    std::vector<IndividualRecord> people;
    Records misc;
    Records address;
};

// The static is built on the first call, so within one process the files are written once, by the
// first test that asks. The reference is const to keep one test from changing what the next one
// sees.
const DemoFiles& files() {
    static const DemoFiles demoFiles;
    return demoFiles;
}

class DemoDatabase : public ::testing::Test {
  protected:
    // Stops a test before its body when the files could not be written, so the bodies need not
    // check that again.
    void SetUp() override { ASSERT_TRUE(files().written) << files().error; }

    static int count() { return static_cast<int>(files().people.size()); }
    // Ids start at 1 and the vector at 0. An id of 0, the value for no link, turns into a huge
    // index, and at() throws instead of reading a wrong person.
    static const IndividualRecord& person(int id) { return files().people.at(std::size_t(id - 1)); }
    // The first record is no item, so five records mean that 4 is the highest item number.
    static int miscItems() { return static_cast<int>(files().misc.size()) - 1; }
    static platform::ByteSpan misc(int item) { return files().misc.at(std::size_t(item)); }
    static database::MarriageRecord marriage(int item) {
        return database::MarriageRecord::from(misc(item));
    }

    // The marriages of an individual, latest first; empty when the chain does not end.
    static std::vector<int> marriagesOf(int id) {
        std::vector<int> found;
        for (int m = person(id).marriageRec; m > 0;) {
            // A looping chain never reaches 0, so the walk needs a limit. Eleven marriages still
            // pass; a twelfth makes the result empty, as does a link beyond the last item.
            if (m > miscItems() || found.size() > 10) {
                return {};
            }
            found.push_back(m);
            // The next link depends on whose chain is being walked, so the individual's id goes
            // along with the record.
            m = database::spouseAndNext(marriage(m), static_cast<std::int16_t>(id)).nextMarriage;
        }
        return found;
    }

    // The pieces of a comment chain; empty when it does not end.
    static std::vector<std::string> commentChain(int first) {
        std::vector<std::string> pieces;
        for (int c = first; c > 0;) {
            // The same guard as for marriages, with room for 21 pieces. An empty result can thus
            // mean no comment or a broken chain, and a caller that must tell them apart compares
            // it with the first link.
            if (c > miscItems() || pieces.size() > 20) {
                return {};
            }
            const auto record = database::CommentRecord::from(misc(c));
            // The list holds strings, so the text is copied out before the local record goes away.
            pieces.emplace_back(record.commentText.view());
            c = record.nextCommentRec;
        }
        return pieces;
    }

    // Collects the marriages reached from the individuals, each once even when both partners lead
    // to it. A record that nobody links to is not found, and a chain that marriagesOf gives up on
    // adds nothing.
    static std::set<int> allMarriages() {
        std::set<int> all;
        for (int id = 1; id <= count(); ++id) {
            const auto chain = marriagesOf(id);
            all.insert(chain.begin(), chain.end());
        }
        return all;
    }
};

TEST_F(DemoDatabase, HoldsHundredsOfIndividualsOverSevenGenerations) {
    EXPECT_EQ(files().header.individualCount, count());
    EXPECT_GE(count(), 300);
    std::map<int, int> depth;
    for (int id = 1; id <= count(); ++id) { // parents always come before their children
        const auto& p = person(id);
        ASSERT_LT(p.fatherId, id);
        ASSERT_LT(p.motherId, id);
        // One more than the deeper parent, with 0 for an unknown one: no parents give 1, a father
        // at 3 and a mother at 1 give 4. The assertions above make sure that the parents' depths
        // are already filled in.
        depth[id] = 1 + std::max(p.fatherId > 0 ? depth[p.fatherId] : 0,
                                 p.motherId > 0 ? depth[p.motherId] : 0);
    }
    EXPECT_GE(std::max_element(depth.begin(), depth.end(),
                               [](auto a, auto b) { return a.second < b.second; })
                  ->second,
              7);
}

TEST_F(DemoDatabase, LivesHangTogether) {
    // Reads the family built in memory, not the file records. Ids start at 1 here too, so at(1) is
    // people[0].
    const auto& family = files().demo.family;
    auto at = [&](int id) -> const dbkit::Person& { return family.people.at(std::size_t(id - 1)); };
    // Someone without a death date has not died before any year.
    auto diedBefore = [](const dbkit::Person& p, int year) {
        return !p.death.isEmpty() && p.death.year < year;
    };
    for (std::size_t i = 0; i < family.people.size(); ++i) {
        const auto& p = family.people[i];
        EXPECT_LT(p.birth.year, 2025) << i + 1;
        EXPECT_TRUE(p.death.isEmpty() || (p.death.year >= p.birth.year && p.death.year < 2025))
            << i + 1;
        for (const int parent : {p.fatherId, p.motherId}) {
            if (parent > 0) {
                EXPECT_GE(p.birth.year - at(parent).birth.year, 16) << i + 1;
                // A parent may have died in the year before the birth: for a child born in 1900 a
                // death in 1899 passes and one in 1898 fails.
                EXPECT_FALSE(diedBefore(at(parent), p.birth.year - 1)) << i + 1;
            }
        }
    }
    for (const auto& m : family.marriages) {
        EXPECT_NE(at(m.partner1Id).sex, at(m.partner2Id).sex);
        for (const int partner : {m.partner1Id, m.partner2Id}) {
            EXPECT_GE(m.date.year - at(partner).birth.year, 16) << partner;
            // Whole years are compared, so a partner who died in the year of the wedding passes.
            EXPECT_FALSE(diedBefore(at(partner), m.date.year)) << partner;
        }
        EXPECT_TRUE(m.endDate.isEmpty() || m.endDate.year >= m.date.year);
    }
}

TEST_F(DemoDatabase, EveryLinkStaysInsideItsFileAndEveryChainEnds) {
    const int addressItems = static_cast<int>(files().address.size()) - 1;
    // A link of 0 means that there is none, so it counts as inside.
    auto inside = [](int link, int last) { return link >= 0 && link <= last; };
    for (int id = 1; id <= count(); ++id) {
        const auto& p = person(id);
        for (int link :
             {p.fatherId, p.motherId, p.firstChildId, p.nextChildOfFather, p.nextChildOfMother}) {
            EXPECT_TRUE(inside(link, count())) << id;
        }
        for (int link : {p.placesRec, p.marriageRec, p.commentRec, p.occupationRec}) {
            EXPECT_TRUE(inside(link, miscItems())) << id;
        }
        EXPECT_TRUE(inside(p.addressRec, addressItems)) << id;
        // No chain without a repeat can have more children than there are individuals. A loop
        // therefore runs until steps is count() + 1, which the check after it rejects.
        int steps = 0;
        for (int child = p.firstChildId; child > 0 && steps <= count(); ++steps) {
            EXPECT_TRUE(person(child).fatherId == id || person(child).motherId == id) << id;
            // A person has one next link for the father's children and another for the mother's,
            // so the parent's id has to choose between them.
            child = database::nextChild(static_cast<std::int16_t>(id), person(child));
        }
        EXPECT_LE(steps, count()) << "children chain of " << id;
        // A chain that does not end also comes back empty. Comparing with the first link catches
        // that: the walk may be empty exactly when the link is 0.
        EXPECT_EQ(marriagesOf(id).empty(), p.marriageRec == 0) << id;
        EXPECT_EQ(commentChain(p.commentRec).empty(), p.commentRec == 0) << id;
    }
    for (const int m : allMarriages()) {
        const auto r = marriage(m);
        // A marriage needs two real partners, so 0 is not allowed here as it is for the other
        // links.
        EXPECT_TRUE(r.partner1Id > 0 && r.partner1Id <= count()) << m;
        EXPECT_TRUE(r.partner2Id > 0 && r.partner2Id <= count()) << m;
        EXPECT_TRUE(inside(r.placeRec, miscItems()) && inside(r.addressRec, addressItems)) << m;
        EXPECT_EQ(commentChain(r.commentRec).empty(), r.commentRec == 0) << m;
    }
}

TEST_F(DemoDatabase, OneManMarriedThreeTimesWithTwoEndedMarriages) {
    const auto chain = marriagesOf(files().demo.thriceMarriedId);
    ASSERT_EQ(chain.size(), 3u);
    EXPECT_FALSE(marriage(chain[0]).hasEnded()); // the latest lasts
    EXPECT_TRUE(marriage(chain[1]).hasEnded());
    EXPECT_TRUE(marriage(chain[2]).hasEnded());
    // A set, so the same wife met twice would leave fewer than three entries.
    std::set<int> wives;
    for (const int m : chain) {
        wives.insert(database::spouseAndNext(marriage(m), files().demo.thriceMarriedId).spouseId);
    }
    EXPECT_EQ(wives.size(), 3u);
}

TEST_F(DemoDatabase, SomeMarriedWomenAreNeverShownUnderTheirHusbandsSurname) {
    ASSERT_FALSE(files().demo.keepsOwnSurname.empty());
    int differentSurname = 0;
    for (const auto id : files().demo.keepsOwnSurname) {
        const auto& woman = person(id);
        EXPECT_TRUE(woman.isFemale() && woman.keepsOwnSurname()) << id;
        ASSERT_GT(woman.marriageRec, 0) << id;
        const auto husband = database::spouseAndNext(marriage(woman.marriageRec), id).spouseId;
        // Adds 1 for each couple whose surnames differ. It is counted and not demanded of each
        // couple, so a husband who happens to share the name does no harm as long as one pair
        // differs.
        differentSurname += person(husband).surname != woman.surname;
    }
    EXPECT_GT(differentSurname, 0);
}

TEST_F(DemoDatabase, NamesCoverSoundAlikesAccentsAndMultiWordSurnames) {
    std::set<std::string> surnames;
    bool accentedGiven = false;
    for (const auto& p : files().people) {
        surnames.emplace(p.surname.trimmed());
        // The names are stored in code page 437, where the byte 0x82 is é.
        accentedGiven |= p.given.view().find('\x82') != std::string_view::npos;
    }
    // Names are matched exactly, case included, and ü is the single byte 0x81.
    for (const std::string name : {"Smith", "Smythe", "Schmidt", "M\x81ller", "Miller", "Mueller",
                                   "van der Berg", "Van den Berg"}) {
        EXPECT_TRUE(surnames.contains(name)) << name;
    }
    EXPECT_TRUE(accentedGiven);
}

TEST_F(DemoDatabase, CommentsUseLineBreaksAndBracketsAcrossRecords) {
    bool lineBreak = false;
    bool bracketAcross = false;
    // A set, so a chain that several records point to is read once. The 0 of those without a
    // comment goes in as well and gives an empty chain.
    std::set<int> starts;
    for (const auto& p : files().people) {
        starts.insert(p.commentRec);
    }
    for (const int m : allMarriages()) {
        starts.insert(marriage(m).commentRec);
    }
    for (const int first : starts) {
        const auto pieces = commentChain(first);
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            // The text marks a line break with one backslash; the second one here is the C++
            // escape.
            lineBreak |= pieces[i].find('\\') != std::string::npos;
            // Looks at the first opening bracket of a piece. With no closing one after it in the
            // same piece, a closing bracket in any later piece shows that the pair spans records,
            // as in "{born" followed by "in York}".
            const auto open = pieces[i].find('{');
            if (open != std::string::npos && pieces[i].find('}', open) == std::string::npos) {
                for (std::size_t j = i + 1; j < pieces.size(); ++j) {
                    bracketAcross |= pieces[j].find('}') != std::string::npos;
                }
            }
        }
    }
    EXPECT_TRUE(lineBreak);
    EXPECT_TRUE(bracketAcross);
}

TEST_F(DemoDatabase, OwnAndCoupleAddressesCurrentAndEndedInTheWideLayout) {
    ASSERT_FALSE(files().address.empty());
    // The records were read with the wide length and are decoded with the wide layout below, which
    // fits a file whose header gives a version above 0.
    EXPECT_GT(database::AddressHeader::from(files().address.front()).layoutVersion, 0);
    auto current = [](int item) {
        return database::AddressRecord::from(files().address.at(std::size_t(item)),
                                             database::AddressLayout::Wide)
            .isCurrent();
    };
    // A set of bool can hold just two values, so finding both in it at the end proves that current
    // and ended addresses each occur at least once.
    std::set<bool> own;
    for (const auto& p : files().people) {
        if (p.addressRec > 0) {
            own.insert(current(p.addressRec));
        }
    }
    std::set<bool> couple;
    for (const int m : allMarriages()) {
        if (marriage(m).addressRec > 0) {
            couple.insert(current(marriage(m).addressRec));
        }
    }
    EXPECT_EQ(own, (std::set<bool>{false, true}));
    EXPECT_EQ(couple, (std::set<bool>{false, true}));
}

TEST_F(DemoDatabase, IndexHoldsEveryoneBySurnameThenGivenNames) {
    platform::RecordFile file;
    ASSERT_TRUE(
        file.open(files().dir.path() / "INDEX.DAT", database::index_layout::HeaderRecordLength));
    const auto header = database::IndexHeader::from(file.read(1));
    EXPECT_EQ(header.fileStamp, files().header.fileStamp);
    EXPECT_EQ(header.entryCount, count());
    // The kind of the first key is in the high byte. The cast to an unsigned type keeps a set top
    // bit from making the shifted value negative.
    EXPECT_EQ(static_cast<std::uint16_t>(header.keyWords[0]) >> 8, 1); // name
    // The header and the entries have different record lengths, so the same file is reopened with
    // the entry length before any entry is read.
    ASSERT_TRUE(file.reopen(database::index_layout::EntryRecordLength));
    // Entries follow the header directly, and the header's length is counted in units of two
    // bytes: a header of 128 bytes would put the first entry at record 65.
    const long first = header.headerLengthBytes() / 2 + 1;
    // Compares in upper case, so "van der Berg" stands among the other V names. The pair orders by
    // surname first and by given names for equal surnames. The lambda takes an unsigned char
    // because toupper is undefined for negative values, which accented bytes could otherwise be.
    auto key = [](int id) {
        std::string surname(person(id).surname.trimmed());
        std::string given(person(id).given.trimmed());
        for (auto* text : {&surname, &given}) {
            std::transform(text->begin(), text->end(), text->begin(),
                           [](unsigned char c) { return std::toupper(c); });
        }
        return std::make_pair(surname, given);
    };
    std::set<int> seen;
    for (long i = 0; i < header.entryCount; ++i) {
        const int id = platform::readInt16(file.read(first + i), 0);
        ASSERT_TRUE(id >= 1 && id <= count());
        // Insert reports false for an id already seen. As the entry count equals count() and the
        // ids are in range, no repeats means that nobody is left out.
        EXPECT_TRUE(seen.insert(id).second);
        if (i > 0) {
            const int previous = platform::readInt16(file.read(first + i - 1), 0);
            // Equal keys may stand in either order, since two people can share both names.
            EXPECT_LE(key(previous), key(id)) << i;
        }
    }
}

TEST_F(DemoDatabase, WorkFileListsTheRootsLineThenParentsGrandparentsAndGreatGrandparents) {
    const auto& work = files().demo.work;
    ASSERT_GT(work.rootId, 0);
    ASSERT_GE(work.lists.size(), 4u);
    EXPECT_EQ(work.lists[0].ancestorGeneration, 0);
    // The first block of the first list is the root alone; the blocks after it hold descendants.
    EXPECT_EQ(work.lists[0].blocks.at(0), std::vector<std::int16_t>{work.rootId});
    EXPECT_GE(work.lists[0].blocks.size(), 2u); // the root has descendants
    const auto& root = person(work.rootId);
    EXPECT_EQ(work.lists[1].ancestorGeneration, -1);
    EXPECT_EQ(work.lists[1].blocks.at(0),
              (std::vector<std::int16_t>{root.fatherId, root.motherId}));
    std::set<int> generations;
    for (const auto& list : work.lists) {
        generations.insert(list.ancestorGeneration);
        for (const auto& block : list.blocks) {
            for (const auto id : block) {
                EXPECT_TRUE(id >= 1 && id <= count());
            }
        }
    }
    // Counted from the root: 0 is the root's own line, -1 the parents, -2 the grandparents and -3
    // the great-grandparents.
    EXPECT_EQ(generations, (std::set<int>{-3, -2, -1, 0}));
    const auto file =
        readAll(files().dir.path() / "RELATION.WRK", database::work_layout::RecordLength);
    // The work file has to carry the stamp of the NAME file whose ids it lists.
    EXPECT_EQ(database::WorkHeader::from(file.at(0)).fileStamp, files().header.fileStamp);
}

// The root's siblings have children, so the RELATION column shows every near kind of word.
TEST_F(DemoDatabase, RootsRelativesIncludeSiblingsAndTheirChildren) {
    const auto dir = files().dir.path();
    const auto run = tool_tests::runTool({"relatives", (dir / "RELATION.WRK").string(), "--name",
                                          (dir / "NAME.DAT").string(), "--tsv"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::set<std::string> words;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        // Cuts out the second column: "7", tab, "Son", tab and more gives "Son". In a line without
        // a tab, npos + 1 wraps to 0 and the whole line is taken, which matches none of the words
        // looked for.
        const auto word = line.substr(line.find('\t') + 1);
        words.insert(word.substr(0, word.find('\t')));
    }
    // Either word of a pair will do, so the test does not depend on the sex of the relatives in
    // the demo.
    const auto hasEither = [&](const char* a, const char* b) {
        return words.count(a) + words.count(b) > 0;
    };
    EXPECT_TRUE(hasEither("Brother", "Sister")) << run.out;
    EXPECT_TRUE(hasEither("Nephew", "Niece")) << run.out;
    EXPECT_TRUE(hasEither("Son", "Daughter")) << run.out;
}

TEST_F(DemoDatabase, SessionBlockNamesTheFilesWrittenBesideIt) {
    std::string error;
    const auto block = session::readSessionBlockFile(files().dir.path() / "SESSION.BLK", error);
    ASSERT_TRUE(block) << error;
    for (const int entry : {session::names::PrinterSetupTable, session::names::NameFile,
                            session::names::AddressFile, session::names::MiscFile,
                            session::names::IndexFile, session::names::RelationshipWorkFile}) {
        const auto name = std::string(block->fileNames[entry].trimmed());
        EXPECT_TRUE(std::filesystem::exists(files().dir.path() / name)) << name;
    }
}

TEST_F(DemoDatabase, IsTheSameOnEveryRunAndDumpsWithoutDamage) {
    // A second write into another folder has to match the first byte for byte, so nothing in the
    // files may depend on the time, on chance or on the folder's path.
    testing_support::TempDir again;
    std::string error;
    ASSERT_TRUE(dbkit::writeDemoDatabase(again.path(), error)) << error;
    for (const auto& entry : std::filesystem::directory_iterator(files().dir.path())) {
        const auto name = entry.path().filename();
        EXPECT_EQ(fileText(entry.path()), fileText(again / name)) << name;
        const auto run = tool_tests::dump(entry.path(), files().dir.path() / "NAME.DAT");
        EXPECT_EQ(run.status, 0) << name << run.err;
        EXPECT_TRUE(run.outHas("no damage found")) << name;
    }
}

} // namespace
