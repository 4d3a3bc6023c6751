// GEDCOM 7.0 files, written from its structures, and GEDZIP archives of them.
#include "gedcom/gedzip.hpp"
#include "imported_database.hpp"

#include <gtest/gtest.h>
#include <zip.h>

namespace {

using gedcom_tests::ImportedDatabase;
using gedcom_tests::TextImport;

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The header is left open at level 1, so records may begin with more lines of HEAD, as Maximal
// does with SCHMA, SOUR and LANG. The text passed in has to end with a newline, or the trailer
// would be joined to its last line.
std::string gedcom7(const std::string& records) {
    return "0 HEAD\n1 GEDC\n2 VERS 7.0\n" + records + "0 TRLR\n";
}

// Every structure once: schema and extension tags, SNOTE, @VOID@, NO, PHRASE, SDATE, EXID,
// UID, ASSO, TRAN, the date forms with calendars by name, FAMC with PEDI, and a text beginning
// with a doubled @.
const std::string Maximal = gedcom7(R"(1 SCHMA
2 TAG _SKYPEID http://xmlns.com/foaf/0.1/skypeID
1 SOUR EXAMPLE
2 VERS 1.0
1 LANG en
0 @I1@ INDI
1 NAME José /Møller/
2 GIVN José
2 SURN Møller
2 TRAN Jose /Moller/
3 LANG en-Latn
1 SEX M
1 BIRT
2 DATE JULIAN 1 JAN 1700
3 TIME 12:00
3 PHRASE New Year's Day, old style
2 PLAC Canterbury, Kent
1 DEAT
2 DATE BET 1760 AND 1765
2 SDATE 1762
1 OCCU Carpenter
1 NO MARR
2 DATE TO 1690
1 EXID 123
2 TYPE http://example.com
1 UID bbcc0025-34cb-4542-8cfb-45ba201c9c2c
1 _SKYPEID example
1 ASSO @I2@
2 ROLE GODP
1 ASSO @VOID@
2 PHRASE Mr Stockdale
2 ROLE FRIEND
1 SNOTE @N1@
1 NOTE @@home, as he wrote
1 FAMS @F1@
1 FAMC @VOID@
0 @I2@ INDI
1 NAME Ann /Brown/
1 SEX F
1 BIRT
2 DATE
3 PHRASE in the year of the great frost
1 FAMS @F1@
0 @I3@ INDI
1 NAME Mary /Møller/
1 SEX F
1 BIRT
2 DATE ABT 1730
1 FAMC @F1@
2 PEDI ADOPTED
3 PHRASE taken in by the family
0 @F1@ FAM
1 HUSB @I1@
2 PHRASE the groom
1 WIFE @I2@
1 MARR
2 DATE FROM GREGORIAN 1 MAY 1725 TO 1740
2 PLAC Dover
1 NO DIV
1 CHIL @I3@
1 CHIL @VOID@
0 @N1@ SNOTE A shared note
1 CONT on two lines.
1 MIME text/plain
1 LANG en
)");

TEST(Gedcom7, EveryStructureOnceImportsWithoutNoise) {
    TextImport t(Maximal);
    auto& db = t.imported;
    ASSERT_TRUE(db.ok()) << db.run.err;
    EXPECT_EQ(db.count(), 3);
    // The Julian 1 JAN 1700 keeps its day and month unconverted. Of BET 1760 AND 1765 just the
    // first year appears, and the SDATE of 1762 does not. A marriage has room for two dates, so
    // FROM ... TO fills both: 1725/0501-1740/0000. The shared note comes before the person's own,
    // with a backslash at the CONT and between the notes, and the doubled @ becomes one.
    EXPECT_EQ(db.describe(1), "Möller|José|M|1700/0101@Canterbury, Kent|1760/0000@@|0,0|3|"
                              "2:1725/0501-1740/0000@Dover|Carpenter|A shared note\\on two "
                              "lines.\\@home, as he wrote||");
    // Ann's birth DATE has a phrase but no date of its own, which leaves the date at zero without
    // failing the import.
    EXPECT_EQ(db.describe(2), "Brown|Ann|F|0/0000@|0/0000@|0,0|3|1:1725/0501-1740/0000@Dover|||"
                              "|");
    // ABT shows as the ? after the date. PEDI ADOPTED puts a star on both parents, where a plain
    // FAMC gives bare numbers such as 0,1.
    EXPECT_EQ(db.describe(3), "Möller|Mary|F|1730/0000?@|0/0000@|1*,2*||||||");
    EXPECT_TRUE(has(db.run.out, "(UTF-8)")) << db.run.out;
    // Only the ø of Møller, which code page 437 lacks, is worth a word.
    EXPECT_TRUE(has(db.run.out, "\n3 characters transliterated (see ")) << db.run.out;
}

// Marriages are listed on both partners' records, and HUSB and WIFE say nothing of sex: Kate is
// the WIFE of F2 and the HUSB of F3, yet both appear for her in the same form.
TEST(Gedcom7, RemarriageAndASameSexCoupleAreMarriagesLikeAnyOther) {
    TextImport t(gedcom7(R"(0 @I1@ INDI
1 NAME Henry /Grey/
1 SEX M
0 @I2@ INDI
1 NAME Jane /Seymour/
1 SEX F
0 @I3@ INDI
1 NAME Kate /Parr/
1 SEX F
0 @I4@ INDI
1 NAME Alice /Parr/
1 SEX F
0 @F1@ FAM
1 HUSB @I1@
1 WIFE @I2@
1 MARR
2 DATE 1 JUN 1900
1 DIV
2 DATE 1910
0 @F2@ FAM
1 HUSB @I1@
1 WIFE @I3@
1 MARR
2 DATE 3 MAR 1912
1 DIV
2 DATE 1920
0 @F3@ FAM
1 HUSB @I3@
1 WIFE @I4@
1 MARR
2 DATE 1925
)"));
    auto& db = t.imported;
    ASSERT_TRUE(db.ok()) << db.run.err;
    // The later marriage comes first although the file gives F1 before F2. The date of the DIV
    // becomes the second date, so 1 JUN 1900 and a divorce in 1910 read 1900/0601-1910/0000;
    // without a DIV the second date stays 0/0000, as for Kate and Alice.
    EXPECT_EQ(db.describe(1), "Grey|Henry|M|0/0000@|0/0000@|0,0||3:1912/0303-1920/0000@;"
                              "2:1900/0601-1910/0000@||||");
    EXPECT_EQ(db.describe(3), "Parr|Kate|F|0/0000@|0/0000@|0,0||4:1925/0000-0/0000@;"
                              "1:1912/0303-1920/0000@||||");
    EXPECT_TRUE(has(db.describe(4), "|3:1925/0000-0/0000@|")) << db.describe(4);
}

// The pointer @VOID@ stands here in each role that links a family: husband, child and a person's
// FAMS. Each has to be dropped without disturbing the real links beside it.
TEST(Gedcom7, VoidPointersLinkNothingAndSayNothing) {
    TextImport t(gedcom7(R"(0 @I1@ INDI
1 NAME Eve /Hill/
1 SEX F
1 FAMS @F1@
0 @I2@ INDI
1 NAME Abel /Hill/
1 FAMC @F1@
1 FAMS @VOID@
0 @F1@ FAM
1 HUSB @VOID@
1 WIFE @I1@
1 CHIL @I2@
1 CHIL @VOID@
)"));
    auto& db = t.imported;
    ASSERT_TRUE(db.ok()) << db.run.err;
    // The parents are father then mother, so 0,1 means that the void HUSB left no father while
    // Eve, individual 1, is still the mother. The - is the sex of a person without a SEX line.
    EXPECT_TRUE(db.describe(2).starts_with("Hill|Abel|-|0/0000@|0/0000@|0,1|")) << db.describe(2);
    EXPECT_FALSE(has(db.log(), ": missing:")) << db.log();
}

TEST(Gedcom7, DoubledAtSignsAreOneAsEachVersionWritesThem) {
    // The same records go through both versions, so the header alone decides how the text is read.
    // The note has a doubled @ at its start and another inside, because GEDCOM 7 undoes just the
    // leading one.
    const std::string records = "0 @I1@ INDI\n1 NAME Ann /Lee/\n1 NOTE @@home, mail ann@@lee\n";
    TextImport seven(gedcom7(records));
    ASSERT_TRUE(seven.imported.ok()) << seven.imported.run.err;
    EXPECT_EQ(seven.imported.comment(seven.imported.individual(1).commentRec),
              "@home, mail ann@@lee");
    // Before GEDCOM 7 every @ of a text is doubled.
    TextImport five(gedcom_tests::gedcomText(records));
    ASSERT_TRUE(five.imported.ok()) << five.imported.run.err;
    EXPECT_EQ(five.imported.comment(five.imported.individual(1).commentRec), "@home, mail ann@lee");
}

// A zip archive holding the entries given, written with libzip.
void writeZip(const std::filesystem::path& path,
              const std::vector<std::pair<std::string, std::string>>& entries) {
    int error = 0;
    // ZIP_TRUNCATE makes libzip start from an empty archive even if the path already exists, so no
    // older entries can remain.
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    // A failed ASSERT returns from this helper, not from the test that called it, and it needs a
    // function returning void.
    ASSERT_NE(archive, nullptr) << error;
    for (const auto& [name, text] : entries) {
        // The last argument 0 leaves the buffer with the caller: libzip neither copies nor frees
        // it. The texts are read at zip_close, so they have to live until then, which the entries
        // parameter ensures.
        zip_source_t* source = zip_source_buffer(archive, text.data(), text.size(), 0);
        ASSERT_NE(source, nullptr);
        ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8), 0);
    }
    // Nothing reaches the disk before this call, so its result has to be checked for the archive
    // to be known as written.
    ASSERT_EQ(zip_close(archive), 0);
}

TEST(Gedcom7, AGedzipArchiveIsReadThroughItsGedcomEntry) {
    testing_support::TempDir dir;
    const auto archive = dir / "family.gdz";
    // The GEDCOM text is put second, after an unrelated entry, so a reader that simply took the
    // first entry would fail here.
    writeZip(archive, {{"photos/readme.txt", "a picture"}, {"gedcom.ged", Maximal}});
    ImportedDatabase db(archive);
    ASSERT_TRUE(db.ok()) << db.run.err;
    EXPECT_EQ(db.count(), 3);
    EXPECT_TRUE(has(db.run.out, "from family.gdz (GEDZIP, UTF-8) into")) << db.run.out;
}

TEST(Gedcom7, AnArchiveWithoutItsGedcomOrDamagedIsRefused) {
    testing_support::TempDir dir;
    const auto noGedcom = dir / "other.gdz";
    // The content is a valid GEDCOM file; it is the entry's name alone that causes the refusal.
    writeZip(noGedcom, {{"family.ged", Maximal}});
    const auto damaged = dir / "damaged.gdz";
    // The four bytes are the signature that opens a zip entry, so the file is taken for an archive
    // and refused as a damaged one rather than as bad GEDCOM text.
    std::ofstream(damaged, std::ios::binary) << std::string("PK\x03\x04", 4) << "not a zip";
    const struct {
        std::filesystem::path file;
        const char* reason;
    } cases[] = {
        {noGedcom, "a zip archive without the gedcom.ged of a GEDZIP file"},
        {damaged, "a damaged GEDZIP archive: "},
    };
    for (const auto& c : cases) {
        const auto run = tool_tests::runTool({"import", c.file.string(), (dir / "db").string()});
        EXPECT_EQ(run.status, 1) << c.file;
        // The comparison is by prefix because the reason for the damaged file ends at its colon,
        // with further detail following it.
        EXPECT_TRUE(run.err.starts_with("quorvine-db import: " + c.file.string() + ": " + c.reason))
            << run.err;
        EXPECT_FALSE(std::filesystem::exists(dir / "db"));
    }
}

TEST(Gedcom7, AnArchiveUnpackingToMoreThanItsLimitIsRefused) {
    testing_support::TempDir dir;
    const auto archive = dir / "large.gdz";
    writeZip(archive, {{"gedcom.ged", Maximal}});
    const auto bytes = gedcom_tests::fileText(archive);
    std::string error;
    // The limit is inclusive. One byte less than the text's size is refused with a message naming
    // that limit, while a limit of exactly the size, below, gives the whole text back.
    EXPECT_FALSE(gedcom::gedcomOfGedzip(bytes, error, Maximal.size() - 1));
    EXPECT_EQ(error, "the gedcom.ged of the GEDZIP archive unpacks to more than " +
                         std::to_string(Maximal.size() - 1) + " bytes");
    EXPECT_EQ(gedcom::gedcomOfGedzip(bytes, error, Maximal.size()), Maximal);
}

} // namespace
