/*
 * Checks opening NAME.DAT, reading its header and individuals, and walking from a parent to the
 * children. Databases are built in memory, encoded, sometimes damaged, then written and opened,
 * after which the readers work through the shared db. Opening and reporting are separate steps:
 * the open returns an outcome with a reason, and only a later call shows a message and waits for a
 * key. Damaged input is expected to end in a refused open, an empty record or a chain that stops.
 * Loops that reopen the file close it at the end of each case.
 */
#include "database/name_file.hpp"
#include "database_fixture.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace testing_support;
using database::DateValue;
using database::Qualified;
namespace names = session::names;

struct NameFile : DatabaseFixture {};

// At start-up the open is silent; once a menu key has been pressed it shows why and waits.
TEST_F(NameFile, AFailedOpenSpeaksOnlyWhenInteractive) {
    struct Case {
        bool invalid;
        bool interactive;
        std::string status;
    };
    const Case cases[] = {
        {false, false, ""},
        {true, false, ""},
        {false, true, atColumn(25, "Unable to open file NAME.DAT      ...")},
        {true, true, atColumn(30, "Invalid NAME File...")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        // Starts each case without a name file, so the cases that are not invalid fail because it
        // is missing.
        std::filesystem::remove(folder / "NAME.DAT");
        if (c.invalid) {
            auto images = dbkit::encodeDatabase(dbkit::Family{}).image.value();
            // The type is compared exactly: a lower-case n in place of N is enough to make the
            // header invalid.
            images.name.setFileType('n');
            write(images);
        }
        // A fresh console for each case keeps the status text and the wait count of one case out
        // of the next.
        ConsoleFixture screen;
        // The key is queued in the silent cases too; the wait count of 0 below shows that nothing
        // asked for it.
        screen.keys.type("x");
        // As start-up and the file-name change decide it: shown only once a key was pressed.
        const auto opened = database::openNameFile(fileName(names::NameFile), db);
        EXPECT_FALSE(c.interactive ? database::showOpenResult(screen.console, opened)
                                   : opened.opened());
        EXPECT_EQ(db.individualCount, 0);
        EXPECT_EQ(screen.status(), c.status);
        EXPECT_EQ(screen.keys.waits(), c.interactive ? 1 : 0);
        files.closeAll();
    }
}

TEST_F(NameFile, AValidHeaderOpensWhateverItsStamp) {
    const database::FileStamp stamps[] = {
        {0, 0, 0, 0, 0, 0}, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, {'N', ' ', 0, 1, 0x80, 0x7F}};
    for (const auto& stamp : stamps) {
        dbkit::WriteOptions options;
        options.stamp = stamp;
        write(dbkit::Family{}, options);
        EXPECT_TRUE(openName());
        // The stamp is carried into db byte for byte, and no value of it makes the header invalid,
        // not even all zeros or all 0xFF.
        EXPECT_EQ(db.fileStamp, stamp);
        EXPECT_EQ(ui.keys.waits(), 0);
        files.closeAll();
    }
}

TEST_F(NameFile, AnEmptyDatabaseIsValid) {
    write(dbkit::Family{});
    ASSERT_TRUE(openName());
    EXPECT_EQ(db.individualCount, 0);
    EXPECT_EQ(db.fileStamp, dbkit::DefaultStamp);
}

TEST_F(NameFile, EveryFieldReadsBackAsWritten) {
    dbkit::FamilyBuilder people;
    const auto father = people.add("QUILLER", "Abel", 'M');
    const auto mother = people.add("MARSH", "Ruth", 'F');
    dbkit::Person child;
    child.surname = "QUILLER";
    child.given = "Nathaniel Josiah Bartholomew Quentin"; // longer than the field
    child.sex = 'F';
    child.birth = {1901, 1225};
    child.death = {1980, 0};
    child.qualifierFlags = 0xA5;
    child.nameFlags = 0x80;
    child.fatherId = father;
    child.motherId = mother;
    child.birthPlace = "Dunmore";
    child.occupation = "Cooper";
    child.comments = {"first piece", "second piece"};
    // An address with no text still gets a record of its own, whose number is compared below.
    child.address = dbkit::Address{};
    const auto id = people.add(child);
    people.marry(father, mother);
    const auto images = dbkit::encodeDatabase(people.family()).image.value();
    write(images);
    ASSERT_TRUE(openName());
    ASSERT_EQ(db.individualCount, 3);

    const auto r = database::readIndividual(db, id);
    // IDs start at 1 and the vector at 0. The encoder's item numbers are the expected links, so
    // the test does not depend on where records happen to be placed.
    const auto& items = images.people[static_cast<std::size_t>(id - 1)];
    EXPECT_EQ(r.recordId, id);
    EXPECT_EQ(r.fatherId, father);
    EXPECT_EQ(r.motherId, mother);
    EXPECT_EQ(r.firstChildId, 0);
    EXPECT_EQ(r.placesRec, items.places);
    EXPECT_EQ(r.occupationRec, items.occupation);
    // The individual's record links only to the first comment piece; the second is reached through
    // the first.
    EXPECT_EQ(r.commentRec, items.comments.front());
    EXPECT_EQ(r.addressRec, items.address);
    EXPECT_EQ(r.marriageRec, 0);
    EXPECT_EQ(r.qualifierFlags, 0xA5);
    EXPECT_TRUE(r.keepsOwnSurname());
    EXPECT_TRUE(r.isFemale());
    EXPECT_FALSE(r.isMale());
    EXPECT_EQ(r.birthDate, (DateValue{1901, 1225}));
    EXPECT_EQ(r.deathDate, (DateValue{1980, 0}));
    // Surnames are padded with spaces to 20 characters, and given names are cut at 30, which here
    // leaves just the Q of the last name.
    EXPECT_EQ(r.surname.str(), "QUILLER             ");
    EXPECT_EQ(r.given.str(), "Nathaniel Josiah Bartholomew Q");
    EXPECT_GT(database::readIndividual(db, father).marriageRec, 0);
    // The child was given only its parents' IDs; the father's link back to it was filled in when
    // the family was built and encoded.
    EXPECT_EQ(database::readIndividual(db, father).firstChildId, id);

    EXPECT_EQ(database::readNameHeader(db).individualCount, 3);
    EXPECT_EQ(database::readNameHeader(db).fileType, 'N');
}

TEST_F(NameFile, IdsOutsideTheFileReadAsEmptyRecords) {
    dbkit::FamilyBuilder people;
    people.add("ONE", "Only", 'M');
    write(people.family());
    ASSERT_TRUE(openName());
    // With one individual in the file, 2 is the first ID past the end, 0 and -1 lie below the
    // range, and 32767 is the largest a 16-bit ID can hold.
    for (const std::int16_t id : {0, -1, 2, 32767}) {
        const auto r = database::readIndividual(db, id);
        EXPECT_EQ(r.recordId, 0) << id;
        EXPECT_EQ(r.sex, 0) << id;
        // An empty record holds zero bytes, not spaces, so it can be told from a blank name that
        // was written with padding.
        EXPECT_EQ(r.surname.str(), std::string(20, '\0')) << id;
    }
    // A valid ID still reads correctly after the failed lookups.
    EXPECT_EQ(database::readIndividual(db, 1).surname.trimmed(), "ONE");
}

// Each subject owns two bits, from the lowest up: father, mother, birth, death. Parents use '*',
// '?' and 'I' for the values 1 to 3, while dates use '?', '!' and '@'. So 0x0C holds 3 in the
// mother's pair and gives 'I'. The cases 0x03 for the mother and 0x3F for the death show that bits
// of other pairs do not leak in.
TEST(QualifierMark, EachPairOfBitsGivesOneMark) {
    struct Case {
        std::uint8_t flags;
        Qualified which;
        char mark;
    };
    const Case cases[] = {
        {0x00, Qualified::Father, ' '}, {0x01, Qualified::Father, '*'},
        {0x02, Qualified::Father, '?'}, {0x03, Qualified::Father, 'I'},
        {0x04, Qualified::Mother, '*'}, {0x08, Qualified::Mother, '?'},
        {0x0C, Qualified::Mother, 'I'}, {0x03, Qualified::Mother, ' '},
        {0x10, Qualified::Birth, '?'},  {0x20, Qualified::Birth, '!'},
        {0x30, Qualified::Birth, '@'},  {0x40, Qualified::Death, '?'},
        {0x80, Qualified::Death, '!'},  {0xC0, Qualified::Death, '@'},
        {0x3F, Qualified::Death, ' '},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(database::qualifierMark(c.flags, c.which), c.mark)
            << int(c.flags) << " " << int(c.which);
    }
}

// Abel has children by Ruth and by Hope; Ruth also has a child by Cato.
struct Children : DatabaseFixture {
    // The children's parents overlap, so each child sits in two chains at once, one for its father
    // and one for its mother, and the two continue to different children.
    Children() {
        abel = people.add("QUILLER", "Abel", 'M');
        ruth = people.add("MARSH", "Ruth", 'F');
        hope = people.add("DALE", "Hope", 'F');
        cato = people.add("VANE", "Cato", 'M');
        first = child(abel, ruth);
        second = child(abel, hope);
        third = child(abel, ruth);
        fourth = child(cato, ruth);
    }
    std::int16_t child(std::int16_t father, std::int16_t mother) {
        const auto id = people.add("CHILD", "of", 'M');
        people.setParents(id, father, mother);
        return id;
    }
    std::vector<std::int16_t> childrenOf(std::int16_t parent) {
        std::vector<std::int16_t> ids;
        // This visitor returns nothing, which lets the walk run to its end; one that returns false
        // stops it.
        database::forEachChild(db, parent, [&](std::int16_t id, const database::IndividualRecord&) {
            ids.push_back(id);
        });
        return ids;
    }
    dbkit::FamilyBuilder people;
    std::int16_t abel, ruth, hope, cato, first, second, third, fourth;
};

TEST_F(Children, EachParentsChainVisitsAllOfThatParentsChildren) {
    write(people.family());
    ASSERT_TRUE(openName());
    using Ids = std::vector<std::int16_t>;
    // Children come in the order they were added, unlike marriages, which run latest first. The
    // first child leads to the second for Abel but to the third for Ruth, as the second is Hope's.
    EXPECT_EQ(childrenOf(abel), (Ids{first, second, third}));
    EXPECT_EQ(childrenOf(ruth), (Ids{first, third, fourth}));
    EXPECT_EQ(childrenOf(hope), (Ids{second}));
    EXPECT_EQ(childrenOf(first), (Ids{}));
}

TEST(NextChild, TakesTheSideThatNamesTheParent) {
    database::IndividualRecord child;
    child.fatherId = 7;
    child.motherId = 8;
    child.nextChildOfFather = 11;
    child.nextChildOfMother = 12;
    EXPECT_EQ(database::nextChild(7, child), 11);
    EXPECT_EQ(database::nextChild(8, child), 12);
    // A parent named on neither side gets the mother's link, so the father's link is taken only on
    // an exact match.
    EXPECT_EQ(database::nextChild(9, child), 12);
}

TEST_F(Children, AVisitorCanStopTheWalk) {
    write(people.family());
    ASSERT_TRUE(openName());
    int visits = 0;
    database::forEachChild(db, abel, [&](std::int16_t, const database::IndividualRecord&) {
        ++visits;
        return false;
    });
    EXPECT_EQ(visits, 1);
}

// A looping chain ends at the first child it meets again, however many records follow.
TEST_F(Children, DamagedChainsEndAtTheirFirstChildMetAgain) {
    namespace ni = database::name_layout::individual;
    using Ids = std::vector<std::int16_t>;
    struct Case {
        const char* what;
        std::int16_t item;
        int offset;
        std::int16_t link;
        Ids visits;
        long padTo = 0; // records the file is padded to
    };
    const Ids abelsChildren{first, second, third};
    // A negative link ends the chain without a visit, but 500 is visited once: it reads as an
    // empty record whose zero link then ends the walk. With the third child linked back to the
    // second, the walk visits first, second, third and stops on meeting the second again.
    const Case cases[] = {
        {"negative link ends the chain", second, ni::NextChildOfFather, -3, {first, second}},
        {"link past the end reads an empty record", abel, ni::FirstChildId, 500, {500}},
        {"loop back to the first child", third, ni::NextChildOfFather, first, abelsChildren},
        {"loop into the middle", third, ni::NextChildOfFather, second, abelsChildren},
        {"child linked to itself", first, ni::NextChildOfFather, first, {first}},
        {"records past the count do not lengthen a loop",
         first,
         ni::NextChildOfFather,
         first,
         {first},
         400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto images = dbkit::encodeDatabase(people.family()).image.value();
        // The damage is made in the encoded bytes, after the builder has linked the family
        // correctly, so only the one field under test is wrong.
        images.name.setItemInt16(c.item, static_cast<std::size_t>(c.offset), c.link);
        if (c.padTo > 0) {
            // Grows the image to 400 records while the header's count stays as it was.
            images.name.record(c.padTo);
        }
        write(images);
        ASSERT_TRUE(openName());
        EXPECT_EQ(childrenOf(abel), c.visits);
        EXPECT_EQ(childrenOf(abel), c.visits) << "the next walk starts afresh";
        files.closeAll();
    }
}

// A file that cannot be what its header says is invalid: a header cut short, or fewer whole
// records than the individuals it counts. Records past the count, whole or not, are not read.
TEST_F(NameFile, AFileShorterThanItsHeaderSaysIsInvalid) {
    constexpr std::size_t record = database::name_layout::RecordLength;
    // Stands for leaving the image at its encoded size; 0 cannot serve, as it is itself a case,
    // the empty file.
    constexpr std::size_t All = SIZE_MAX;
    struct Case {
        const char* what;
        std::size_t size;   // bytes the file is cut or padded to
        std::int16_t count; // the header's individualCount, -1 for the people written
        bool opens;
        std::string reason;
    };
    // The image is 300 bytes: a header record and two individuals of 100 each. Cut to 299 it holds
    // only one whole individual while the header counts 2, so it is invalid. At 307 both are whole
    // and the 7 spare bytes are ignored. A count lower than the file holds is accepted too.
    const Case cases[] = {
        {"empty", 0, -1, false, "empty"},
        {"cut in the type", 2, -1, false, "the header is cut short: 2 of 100 bytes"},
        {"cut after the count", 5, -1, false, "the header is cut short: 5 of 100 bytes"},
        {"one byte short of a header", record - 1, 0, false,
         "the header is cut short: 99 of 100 bytes"},
        {"the last individual cut short", 3 * record - 1, -1, false,
         "the header counts 2 individuals but the file holds 1"},
        {"a count past the file", All, 40, false,
         "the header counts 40 individuals but the file holds 2"},
        {"a header alone counting none", record, 0, true, ""},
        {"every individual whole", All, -1, true, ""},
        {"fewer counted than held", All, 1, true, ""},
        {"a partial record past the count", 3 * record + 7, -1, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dbkit::FamilyBuilder people;
        people.add("ONE", "First", 'M');
        people.add("TWO", "Second", 'F');
        auto images = dbkit::encodeDatabase(people.family()).image.value();
        // The count is changed before the image is cut, while the header is still whole.
        if (c.count >= 0) {
            images.name.setInt16(1, database::name_layout::header::IndividualCount, c.count);
        }
        if (c.size != All) {
            if (c.size > images.name.bytes().size()) {
                // Truncating can only shorten, so the image is first grown past the wanted size:
                // for 307 bytes, 307 / 100 + 1 = 4 records, or 400 bytes, which are then cut back
                // to 307.
                images.name.record(static_cast<long>(c.size / record) + 1);
            }
            images.name.truncate(c.size);
        }
        write(images);
        const auto opened = database::openNameFile(fileName(names::NameFile), db);
        EXPECT_EQ(opened.opened(), c.opens);
        EXPECT_EQ(opened.reason, c.reason);
        if (!c.opens) {
            EXPECT_EQ(opened.outcome, database::OpenOutcome::Invalid);
            EXPECT_EQ(db.individualCount, 0);
            ui.keys.type("x");
            // The exact reason stays in the result; the screen shows the same general message for
            // each invalid file.
            EXPECT_FALSE(database::showOpenResult(ui.console, opened));
            EXPECT_EQ(ui.status(), atColumn(30, "Invalid NAME File..."));
        }
        files.closeAll();
    }
}

} // namespace
