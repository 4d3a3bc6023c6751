/*
 * Damages one database file at a time and checks how opening it then fails, as a message on the
 * status line and as a returned outcome with a reason. A set of files is built as images in
 * memory, changed there and written to the fixture's folder, so a case differs from a sound set
 * only in its own damage. NAME is opened before a companion, because the companion is matched with
 * it through the shared `db`. The looping failure tests close their files after each round, since
 * the next round writes the same names again.
 */
#include "database/address_file.hpp"
#include "database/index_file.hpp"
#include "database/misc_file.hpp"
#include "database/name_file.hpp"
#include "database/relationship_work_file.hpp"
#include "database_fixture.hpp"
#include "dbkit/index_writer.hpp"
#include "dbkit/work_writer.hpp"
#include "screens/files/show_open_result.hpp"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

using namespace testing_support;
namespace names = session::names;

enum class Kind { Name, Address, Misc, Index, Work };

// One full set of files before it reaches the disk. NAME, ADDRESS and MISC come out of a single
// encoding of the family, while the index and the work file are encoded on their own. `of` hands
// out a reference, so a change made through it is what `writeAll` later stores.
struct Images {
    dbkit::DatabaseImages family;
    dbkit::FileImage index;
    dbkit::WorkImage work;

    dbkit::FileImage& of(Kind kind) {
        switch (kind) {
        case Kind::Name:
            return family.name;
        case Kind::Address:
            return family.address;
        case Kind::Misc:
            return family.misc;
        case Kind::Index:
            return index;
        case Kind::Work:
            return work.file;
        }
        // Reached only by a value outside the enumerators; it gives the function a result on that
        // path too.
        return family.name;
    }
};

// Two married people, an index that lists both, and a work file rooted at ID 1. The encoders run
// separately, yet their files must carry matching stamps, or the companions would be refused as
// unmatched before a test's own damage is met.
Images soundImages() {
    dbkit::FamilyBuilder people;
    const auto father = people.add("HOLT", "Amos", 'M');
    const auto mother = people.add("HOLT", "Ida", 'F');
    people.marry(father, mother);
    dbkit::IndexSpec index;
    index.entries = {1, 2};
    dbkit::WorkSpec work;
    work.rootId = 1;
    // One list at ancestor generation 0, with one block whose only member is the root.
    work.lists = {{0, {{1}}}};
    return {dbkit::encodeDatabase(people.family()).image.value(), dbkit::encodeIndex(index),
            dbkit::encodeWork(work).image.value()};
}

// These names must stay the same as those `writeAll` writes, because `writeDamaged` removes the
// missing file by them.
const char* storedFile(Kind kind) {
    switch (kind) {
    case Kind::Name:
        return "NAME.DAT";
    case Kind::Address:
        return "ADDRESS.DAT";
    case Kind::Misc:
        return "MISC.DAT";
    case Kind::Index:
        return "INDEX.DAT";
    case Kind::Work:
        return "RELATION.WRK";
    }
    return "";
}

// `Missing` acts on the folder after writing, the other two on the image before it. `OtherStamp`
// is used for companions only, as the stamp is compared between a companion and NAME.
enum class Damage { Missing, WrongType, OtherStamp };

struct OpenFailure : DatabaseFixture {
    // What the open of `kind` finds, the NAME file opened first for a companion.
    database::OpenResult result(Kind kind) {
        const auto& block = ui.block;
        if (kind == Kind::Name) {
            return database::openNameFile(block.fileNames[names::NameFile], db);
        }
        // An ASSERT macro needs a function returning void, so a failed open of NAME is only
        // recorded here and the companion's open still runs.
        EXPECT_TRUE(database::openNameFile(block.fileNames[names::NameFile], db));
        switch (kind) {
        case Kind::Address:
            return database::openAddressFile(block.fileNames[names::AddressFile], db);
        case Kind::Misc:
            return database::openMiscFile(block.fileNames[names::MiscFile], db);
        case Kind::Index:
            return database::openIndexFile(block.fileNames[names::IndexFile], db);
        // Serves `Kind::Work`, since `Kind::Name` has already returned above; as the default it
        // also leaves no path without a result.
        default:
            return database::openRelationshipWorkFile(block.fileNames[names::RelationshipWorkFile],
                                                      db);
        }
    }
    // The open as a command makes it, its failure shown on `console`.
    bool open(Kind kind, forms::Console& console) {
        // Goes through the same `result` that the test without a console calls, so both look at
        // the same open and differ only in the showing.
        return database::showOpenResult(console, result(kind));
    }
    // Every file of `images` into the folder.
    void writeAll(Images& images) {
        write(images.family);
        // A failed ASSERT ends only this helper; the test that called it goes on with the failure
        // recorded.
        ASSERT_TRUE(images.index.write(folder / "INDEX.DAT"));
        ASSERT_TRUE(images.work.file.write(folder / "RELATION.WRK"));
    }
    // The sound files, `kind`'s damaged so.
    void writeDamaged(Kind kind, Damage damage) {
        auto images = soundImages();
        // Must be a reference: a copy would take the damage and leave the written set sound.
        auto& damaged = images.of(kind);
        if (damage == Damage::WrongType) {
            damaged.setFileType(kind == Kind::Name ? 'n' : 'Z');
        } else if (damage == Damage::OtherStamp) {
            damaged.setFileStamp({1, 2, 3, 4, 5, 6});
        }
        // All files are written again each time, which also replaces what an earlier case damaged
        // or removed.
        writeAll(images);
        if (damage == Damage::Missing) {
            // Removed after the whole set is written, so that NAME is still there when a companion
            // is the missing file.
            std::filesystem::remove(folder / storedFile(kind));
        }
    }
};

// The status line is looked at twice, while the key is awaited and again after the open has
// returned, because some messages are cleared by the key and others stay.
TEST_F(OpenFailure, EachFailureShowsItsMessageAtItsColumnAndWaitsForOneKey) {
    struct Case {
        Kind kind;
        Damage damage;
        int column;
        std::string message;
        // True for three cases: ADDRESS missing, ADDRESS of the wrong type and MISC of the wrong
        // type. The others leave their message standing.
        bool clearedAfterKey;
    };
    // File names are padded with blanks to 14 characters before the dots: NAME.DAT (8) gets six,
    // RELATION.WRK (12) gets two. The comparison is exact, so the capitals in the INDEX message
    // "Unable to Open File" count as well.
    const Case cases[] = {
        {Kind::Name, Damage::Missing, 25, "Unable to open file NAME.DAT      ...", false},
        {Kind::Name, Damage::WrongType, 30, "Invalid NAME File...", false},
        {Kind::Address, Damage::Missing, 22, "Unable to open file ADDRESS.DAT   ...", true},
        {Kind::Address, Damage::WrongType, 28, "Invalid ADDRESS File...", true},
        {Kind::Address, Damage::OtherStamp, 23, "Unmatched NAME & ADDRESS Files...", false},
        {Kind::Misc, Damage::Missing, 22, "Unable to open file MISC.DAT      ...", false},
        {Kind::Misc, Damage::WrongType, 30, "Invalid MISC File...", true},
        {Kind::Misc, Damage::OtherStamp, 25, "Unmatched NAME & MISC Files...", false},
        {Kind::Index, Damage::Missing, 23, "Unable to Open File INDEX.DAT     ...", false},
        {Kind::Index, Damage::WrongType, 30, "Invalid INDEX File...", false},
        {Kind::Index, Damage::OtherStamp, 25, "Unmatched NAME & INDEX Files...", false},
        {Kind::Work, Damage::Missing, 25, "Unable to open file RELATION.WRK  ...", false},
        {Kind::Work, Damage::WrongType, 29, "Invalid Work File...", false},
        {Kind::Work, Damage::OtherStamp, 25, "Unmatched NAME & WORK Files...", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        writeDamaged(c.kind, c.damage);
        // Made anew in each round, so that `shown` holds only what this case put on the screen.
        StatusSnapshotKeys keys(ui.screen, platform::Key::character('x'));
        forms::Console console{ui.screen, keys, ui.tone, ui.block};
        useOtherColours();

        EXPECT_FALSE(open(c.kind, console));
        // An ASSERT, because the next lines read the first element, which does not exist if no key
        // was awaited.
        ASSERT_EQ(keys.shown.size(), 1u);
        EXPECT_EQ(keys.shown[0], atColumn(c.column, c.message));
        EXPECT_EQ(keys.attributes[0], ui.attribute(session::element::Normal));
        EXPECT_EQ(ui.status(), c.clearedAfterKey ? "" : atColumn(c.column, c.message));
        files.closeAll();
    }
}

// The same failures as the tool and the benchmarks see them, with no console: what went wrong
// and why in plain words.
TEST_F(OpenFailure, EachFailureIsReturnedWithItsOutcomeAndReason) {
    using database::OpenOutcome;
    struct Case {
        Kind kind;
        Damage damage;
        OpenOutcome outcome;
        std::string reason;
    };
    // Shared by the four companions, and taken from the database code rather than spelled out, so
    // a change of its wording needs no change here.
    const std::string unmatched = database::UnmatchedReason;
    // The reason for a missing file is the operating system's own text for that error, so these
    // rows depend on the platform's wording.
    const Case cases[] = {
        {Kind::Name, Damage::Missing, OpenOutcome::Unreadable, "No such file or directory"},
        {Kind::Name, Damage::WrongType, OpenOutcome::Invalid, "not a NAME file"},
        {Kind::Address, Damage::Missing, OpenOutcome::Unreadable, "No such file or directory"},
        {Kind::Address, Damage::WrongType, OpenOutcome::Invalid, "not an ADDRESS file"},
        {Kind::Address, Damage::OtherStamp, OpenOutcome::Unmatched, unmatched},
        {Kind::Misc, Damage::WrongType, OpenOutcome::Invalid, "not a MISC file"},
        {Kind::Misc, Damage::OtherStamp, OpenOutcome::Unmatched, unmatched},
        {Kind::Index, Damage::Missing, OpenOutcome::Unreadable, "No such file or directory"},
        {Kind::Index, Damage::WrongType, OpenOutcome::Invalid, "not an INDEX file"},
        {Kind::Index, Damage::OtherStamp, OpenOutcome::Unmatched, unmatched},
        {Kind::Work, Damage::WrongType, OpenOutcome::Invalid, "not a relationship work file"},
        {Kind::Work, Damage::OtherStamp, OpenOutcome::Unmatched, unmatched},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(storedFile(c.kind)) + ": " + c.reason);
        writeDamaged(c.kind, c.damage);
        const auto found = result(c.kind);
        EXPECT_FALSE(found.opened());
        EXPECT_EQ(found.outcome, c.outcome);
        EXPECT_EQ(found.reason, c.reason);
        files.closeAll();
    }
    // Checked once after the loop, as a key wait in any round would still be counted. The open
    // functions neither write to the status line nor wait; that is left to `showOpenResult`.
    EXPECT_EQ(ui.status(), "");
    EXPECT_EQ(ui.keys.waits(), 0);

    // A name that no file may have says so, and a blank one says that none was given.
    for (const auto& [stored, reason] :
         {std::pair{"NAME\x1B.DAT", "the name holds a control character"},
          std::pair{"", "no file name is given"}}) {
        // Both names give the same outcome as a missing file, so only the reason tells them apart.
        // In the first literal the escape ends at the dot, which is no hex digit, and the name
        // holds the single byte 1B.
        const auto found = database::openNameFile(platform::FixedText::of(stored), db);
        EXPECT_EQ(found.outcome, OpenOutcome::Unreadable) << stored;
        EXPECT_EQ(found.reason, reason) << stored;
    }
}

// The question is an answer of its own: nothing is opened until it is asked and answered.
TEST_F(OpenFailure, AnIncompleteIndexAsksBeforeItOpens) {
    auto images = soundImages();
    dbkit::IndexSpec incomplete;
    // One entry for two people makes the index incomplete. Its stamp must still match NAME, or the
    // open would end as unmatched and never come to the question.
    incomplete.entries = {2};
    write(images.family);
    ASSERT_TRUE(dbkit::writeIndexFile(folder / "INDEX.DAT", incomplete));
    ASSERT_TRUE(database::openNameFile(fileName(names::NameFile), db));

    const auto asked = database::openIndexFile(fileName(names::IndexFile), db);
    // Asking is a third state beside opened and failed, so a caller that tests only `opened()`
    // would take it for a failure.
    EXPECT_TRUE(asked.mustAsk());
    EXPECT_FALSE(asked.opened());
    EXPECT_EQ(asked.column, 14);
    EXPECT_EQ(asked.message, "INDEX File is incomplete...Continue (Y/N)?");
    // Still zero: the entries are not taken over before the answer.
    EXPECT_EQ(db.index.entryCount, 0);

    // The answer is given by opening again with `Continue`, not by a key, which is why no wait is
    // counted at the end.
    const auto accepted =
        database::openIndexFile(fileName(names::IndexFile), db, database::WhenIncomplete::Continue);
    EXPECT_TRUE(accepted.opened());
    EXPECT_EQ(db.index.entryCount, 1);
    // Entries are counted from 1, so the only one is entry 1, and it holds ID 2.
    EXPECT_EQ(database::indexEntry(db, 1), 2);
    EXPECT_EQ(ui.keys.waits(), 0);
}

// A record cut short reads as zero bytes past the cut, so a cut header fails on whatever field
// it ends before: the version byte of a work file, else the stamp.
TEST_F(OpenFailure, ATruncatedCompanionFailsOnTheFieldItEndsBefore) {
    struct Case {
        Kind kind;
        std::size_t size;
        int column;
        std::string message;
    };
    const std::string address = "Unmatched NAME & ADDRESS Files...";
    const std::string misc = "Unmatched NAME & MISC Files...";
    const std::string index = "Unmatched NAME & INDEX Files...";
    const std::string work = "Unmatched NAME & WORK Files...";
    // The size is the number of bytes kept. One byte is enough to pass the type check, so ADDRESS
    // cut to 1 fails on its stamp. A work file cut to 1 has lost its version, which reads as 0,
    // and is invalid at column 29; cut to 4 it still has the version and fails on the stamp at
    // column 25.
    const Case cases[] = {
        {Kind::Address, 1, 23, address}, {Kind::Address, 4, 23, address},
        {Kind::Address, 8, 23, address}, {Kind::Misc, 1, 25, misc},
        {Kind::Misc, 4, 25, misc},       {Kind::Misc, 8, 25, misc},
        {Kind::Index, 1, 25, index},     {Kind::Index, 4, 25, index},
        {Kind::Index, 5, 25, index},     {Kind::Work, 1, 29, "Invalid Work File..."},
        {Kind::Work, 4, 25, work},       {Kind::Work, 5, 25, work},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(storedFile(c.kind)) + " cut at " + std::to_string(c.size));
        auto images = soundImages();
        images.of(c.kind).truncate(c.size);
        writeAll(images);
        StatusSnapshotKeys keys(ui.screen, platform::Key::character('x'));
        forms::Console console{ui.screen, keys, ui.tone, ui.block};

        EXPECT_FALSE(open(c.kind, console));
        ASSERT_EQ(keys.shown.size(), 1u);
        EXPECT_EQ(keys.shown[0], atColumn(c.column, c.message));
        files.closeAll();
    }
}

// The counterpart of the failure tests: if the undamaged set did not open, their results would
// prove nothing about the damage. No file is closed between the rounds, so NAME is opened again
// for each companion while earlier files are still open.
TEST_F(OpenFailure, SoundFilesOpenWithoutAWord) {
    auto images = soundImages();
    writeAll(images);
    for (const auto kind : {Kind::Name, Kind::Address, Kind::Misc, Kind::Index, Kind::Work}) {
        EXPECT_TRUE(open(kind, ui.console)) << storedFile(kind);
        EXPECT_EQ(ui.status(), "");
        EXPECT_EQ(ui.keys.waits(), 0);
    }
}

} // namespace
