/*
 * Checks how an INDEX.DAT is opened and read on top of individuals already on disk. The fixture
 * writes three people before a test body runs; the test then writes its own index, opens it, and
 * looks at the decoded header and entries through the shared db. The name file is opened before
 * the index, and loops close all files before rewriting the index for their next case. Scripted
 * keys answer wherever opening asks or waits.
 */
#include "database/index_file.hpp"
#include "database_fixture.hpp"
#include "dbkit/index_writer.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace testing_support;

// Google Test builds the fixture without arguments, so three people is the number the tests rely
// on: entries {3, 1, 2} make a complete index, while {3, 1} is one short and raises the question.
struct IndexFile : DatabaseFixture {
    explicit IndexFile(int individuals = 3) {
        dbkit::FamilyBuilder people;
        for (int i = 0; i < individuals; ++i) {
            people.add("HOLT", "Child", 'M');
        }
        write(people.family());
    }
    void writeIndex(const dbkit::IndexSpec& spec) {
        ASSERT_TRUE(dbkit::writeIndexFile(folder / "INDEX.DAT", spec));
    }
    void writeIndex(const dbkit::FileImage& image) {
        ASSERT_TRUE(image.write(folder / "INDEX.DAT"));
    }
    // ASSERT cannot be used in a function that returns a value, so a failed name open is recorded
    // by EXPECT and the index open still runs.
    bool openIndex() {
        EXPECT_TRUE(openName());
        return database::openIndexFileAsking(ui.console, fileName(session::names::IndexFile), db);
    }
};

TEST_F(IndexFile, KeyCodesAreTranslatedAndGiveTheKeyColumns) {
    struct Case {
        std::vector<std::uint8_t> keys;
        bool husbandSurname;
        std::vector<int> codes;
        int columns;
        long headerRecords;
    };
    // Each key adds one 2-byte record to a fixed header of 7, so {7, 1, 8} gives 7 + 3 = 10. Codes
    // may change on reading: 5 becomes 6, and 7 becomes 8 in {4, 5, 6, 7} but stays 7 in {7, 1,
    // 8}.
    const Case cases[] = {
        {{6, 1}, true, {7, 1}, 2, 9},
        {{}, false, {}, 0, 7},
        {{3, 5}, false, {3, 6}, 1, 9},
        {{7, 1, 8}, false, {7, 1, 8}, 2, 10},
        {{2}, false, {2}, 1, 8},
        {{5}, false, {6}, 1, 8},
        {{4, 5, 6, 7}, false, {4, 6, 7, 8}, 1, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.keys));
        dbkit::IndexSpec spec;
        spec.keyCodes = c.keys;
        spec.husbandSurname = c.husbandSurname;
        spec.entries = {3, 1, 2};
        writeIndex(spec);
        ASSERT_TRUE(openIndex());
        const auto& index = db.index;
        EXPECT_EQ(index.husbandSurnameFlag, c.husbandSurname);
        ASSERT_EQ(index.keyCount, static_cast<int>(c.codes.size()));
        for (int i = 1; i <= index.keyCount; ++i) {
            EXPECT_EQ(index.keyCode(i), c.codes[static_cast<std::size_t>(i - 1)]) << i;
        }
        EXPECT_EQ(index.keyColumns, c.columns);
        EXPECT_EQ(index.headerRecords, c.headerRecords);
        EXPECT_EQ(index.entryCount, 3);
        EXPECT_EQ(files.index.recordLength(), 2);
        const std::vector<std::int16_t> entries{
            database::indexEntry(db, 1), database::indexEntry(db, 2), database::indexEntry(db, 3)};
        EXPECT_EQ(entries, (std::vector<std::int16_t>{3, 1, 2}));
        // Reading past the last entry gives 0 rather than failing.
        EXPECT_EQ(database::indexEntry(db, 4), 0);
        EXPECT_EQ(ui.keys.waits(), 0);
        files.closeAll();
    }
}

TEST_F(IndexFile, TwoKeysWithTheHusbandBitMakeHeaderInfo0x92) {
    dbkit::IndexSpec spec;
    spec.keyCodes = {6, 1};
    spec.husbandSurname = true;
    spec.entries = {2};
    const auto image = dbkit::encodeIndex(spec);
    // 0x80 is the husband bit and 0x12 the header length of 18 bytes: 14 fixed plus 2 for each of
    // the two keys.
    EXPECT_EQ(image.bytes()[1], 0x92);
    EXPECT_EQ(image.bytes().size(), 20u); // 18 bytes of header, then entry 1 at 2-byte record 10
}

TEST_F(IndexFile, AnIncompleteIndexIsUsedOnlyWhenTheAnswerIsY) {
    struct Case {
        platform::Key answer;
        bool ok;
    };
    const auto question = atColumn(14, "INDEX File is incomplete...Continue (Y/N)?");
    for (const auto& c :
         {Case{platform::Key::character('y'), true}, Case{platform::Key::character('Y'), true},
          Case{platform::Key::character('N'), false}, Case{platform::Key::character('n'), false},
          Case{platform::Key::character(platform::EscapeChar), false},
          Case{platform::Key::scanCode(platform::scan::F1), false}}) {
        SCOPED_TRACE(c.answer.code);
        dbkit::IndexSpec spec;
        spec.keyCodes = {7, 1, 8};
        spec.husbandSurname = true;
        spec.entries = {3, 1};
        writeIndex(spec);
        ui.keys.press(c.answer);
        EXPECT_EQ(openIndex(), c.ok);
        EXPECT_EQ(ui.keys.left(), 0u);
        EXPECT_EQ(ui.status(), question);
        // The header is decoded before the answer counts, so the flag is set even when the index
        // is refused.
        EXPECT_TRUE(db.index.husbandSurnameFlag);
        if (c.ok) {
            EXPECT_EQ(db.index.keyColumns, 2);
            EXPECT_EQ(database::indexEntry(db, 2), 1);
        }
        files.closeAll();
    }
}

TEST_F(IndexFile, EveryOpenAttemptClearsTheHusbandSurnameFlag) {
    dbkit::IndexSpec spec;
    spec.husbandSurname = true;
    spec.entries = {1, 2, 3};
    writeIndex(spec);
    ASSERT_TRUE(openIndex());
    ASSERT_TRUE(db.index.husbandSurnameFlag);
    std::filesystem::remove(folder / "INDEX.DAT");
    ui.keys.type("x");
    EXPECT_FALSE(openIndex());
    EXPECT_FALSE(db.index.husbandSurnameFlag);
}

TEST_F(IndexFile, AHeaderLengthBelowTheFixedPartHoldsNoKeys) {
    dbkit::IndexSpec spec;
    spec.keyCodes = {2};
    // Ten entries leave the image long enough for the three counted below, wherever the altered
    // header length makes them start.
    spec.entries = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    auto image = dbkit::encodeIndex(spec);
    // A length of 3 is less than the 14 fixed bytes, so the key count must stop at 0 instead of
    // going negative, and the header still takes 7 records.
    image.setByte(1, database::index_layout::header::HeaderInfo, 3);
    image.setInt16(1, database::index_layout::header::EntryCount, 3);
    writeIndex(image);
    ASSERT_TRUE(openIndex());
    EXPECT_EQ(db.index.keyCount, 0);
    EXPECT_EQ(db.index.keyColumns, 0);
    EXPECT_EQ(db.index.headerRecords, 7);
}

} // namespace
