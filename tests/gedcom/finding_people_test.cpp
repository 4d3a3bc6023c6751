// Finding people by name and cross-reference: the import's PEOPLE.TSV, `find`, and the root of
// `work-file` given as an ID, an @XREF@ or a name.
#include "imported_database.hpp"

#include <gtest/gtest.h>

namespace {

using gedcom_tests::gedcomText;
using gedcom_tests::TextImport;
using tool_tests::runTool;
namespace fs = std::filesystem;

// A stray first record, then Anna Müller, daughter of Hans MÜLLER and wife of Karl Muller, and
// Otto Miller, whom no search for Müller may find.
const std::string Muellers = gedcomText(R"(0 @I1@ INDI
1 NAME Stray /Person/
0 @I2@ INDI
1 NAME Anna /Müller/
1 SEX F
1 BIRT
2 DATE 1850
1 FAMC @F1@
1 FAMS @F2@
0 @I3@ INDI
1 NAME Hans /MÜLLER/
1 SEX M
1 FAMS @F1@
0 @I4@ INDI
1 NAME Karl /Muller/
1 SEX M
1 DEAT
2 DATE 1920
1 FAMS @F2@
0 @I5@ INDI
1 NAME Otto /Miller/
0 @F1@ FAM
1 HUSB @I3@
1 CHIL @I2@
0 @F2@ FAM
1 HUSB @I4@
1 WIFE @I2@
)");

// The table that find prints, and that work-file prints when a name fits several people.
const std::string TableHead = "   ID  XREF  BORN  DIED  FATHER  MOTHER  NAME\n";
// FATHER holds an ID, here that of Hans, and MOTHER stays blank because the family has no wife.
// Surnames are shown with a to z in capitals, so the ü of Müller stays small.
const std::string AnnaLine = "    2  @I2@  1850             3          M\u00fcLLER, Anna\n";
const std::string AllMuellers = TableHead + AnnaLine +
                                "    3  @I3@                              M\u00dcLLER, Hans\n"
                                "    4  @I4@        1920                  MULLER, Karl\n";

// The list keeps names as the GEDCOM text spells them and drops the @ signs from cross-references.
// An unknown year leaves its field empty but keeps the tab, so the columns stay in place. IDs
// follow the order of the records.
TEST(FindingPeople, TheImportListsEveryoneWithXrefNamesAndYears) {
    TextImport t(Muellers);
    ASSERT_TRUE(t.imported.ok()) << t.imported.run.err;
    EXPECT_EQ(gedcom_tests::fileText(t.imported.file("PEOPLE.TSV")),
              "id\txref\tsurname\tgiven\tbirth\tdeath\n"
              "1\tI1\tPerson\tStray\t\t\n"
              "2\tI2\tM\u00fcller\tAnna\t1850\t\n"
              "3\tI3\tM\u00dcLLER\tHans\t\t\n"
              "4\tI4\tMuller\tKarl\t\t1920\n"
              "5\tI5\tMiller\tOtto\t\t\n");
}

// Words match parts of a name without regard to case or accents, so "müll" finds Müller. Words in
// one argument or in several are treated alike, and one person has to match them all: "hans" and
// "anna" each fit somebody, but together nobody. Miller is not found, since ü is compared as u and
// not as i.
TEST(FindingPeople, FindIgnoresCaseAndAccentsAndNeedsEveryWord) {
    TextImport t(Muellers);
    ASSERT_TRUE(t.imported.ok()) << t.imported.run.err;
    const auto folder = t.imported.folder().string();
    const auto name = t.imported.file("NAME.DAT").string();
    // The first argument may be the folder or its NAME file. In the last case the escape character
    // comes back as the visible text \x1B, so that it cannot control the terminal.
    const struct {
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {{"find", folder, "m\u00fcller"}, AllMuellers},
        {{"find", name, "MULLER"}, AllMuellers},
        {{"find", folder, "M\u00dcLLER"}, AllMuellers},
        {{"find", folder, "anna", "m\u00fcll"}, TableHead + AnnaLine},
        {{"find", folder, "Anna M\u00fcller"}, TableHead + AnnaLine}, // one argument, two words
        {{"find", folder, "hans", "anna"}, "no one's name holds \"hans anna\"\n"},
        {{"find", folder, "zz\x1b[2J"}, "no one's name holds \"zz\\x1B[2J\"\n"},
    };
    for (const auto& c : cases) {
        const auto run = runTool(c.args);
        // Finding nobody is an answer and not an error, so the status is 0 there too.
        EXPECT_EQ(run.status, 0) << c.args.back() << run.err;
        EXPECT_EQ(run.out, c.out) << c.args.back();
    }
    // A call without a word to look for is a usage error, status 2; a file that cannot be opened
    // gives status 1.
    EXPECT_EQ(runTool({"find", folder}).status, 2);
    const auto missing = runTool({"find", (t.dir / "none").string(), "x"});
    EXPECT_EQ(missing.status, 1);
    // Just the beginning is compared, because the reason after the colon is not fixed here.
    EXPECT_TRUE(
        missing.err.starts_with("quorvine-db find: NAME file " + (t.dir / "none").string() + ": "))
        << missing.err;
    EXPECT_EQ(std::count(missing.err.begin(), missing.err.end(), '\n'), 1);
}

// The root can be a number, a cross-reference between @ signs, or words from a name that fit
// exactly one person. A refused root gives status 1 and must leave no work file behind.
TEST(FindingPeople, WorkFileTakesAnIdAnXrefOrANameOfOnePerson) {
    TextImport t(Muellers);
    ASSERT_TRUE(t.imported.ok()) << t.imported.run.err;
    const auto name = t.imported.file("NAME.DAT").string();
    const auto work = (t.dir / "ROOT.WRK").string();
    // All four forms mean Hans, ID 3, whose one relative is his daughter Anna. From the second
    // round on the file exists already, hence --force.
    for (const std::string root : {"3", "@I3@", "hans", "HANS m\u00fcller"}) {
        const auto run = runTool({"work-file", name, root, "-o", work, "--force"});
        EXPECT_EQ(run.status, 0) << root << ": " << run.err;
        EXPECT_EQ(run.out, "wrote " + work + ": 1 relative of 3 in 1 list\n") << root;
    }
    // The refused cases check that no file appears, which would prove nothing with the last one
    // still there.
    fs::remove(work);
    // A name that fits several people prints them as a table on standard output, so the user can
    // pick one, while the error goes to standard error. The number 99999 is beyond a 16-bit ID and
    // must be reported as typed, not wrapped to another person's ID.
    const struct {
        std::string root;
        std::string out;
        std::string err;
    } refused[] = {
        {"m\u00fcller", AllMuellers,
         "3 names hold \"m\u00fcller\": give the ID or the @XREF@ of one; nothing written"},
        {"nobody", "", "no one's name in " + name + " holds \"nobody\""},
        {"@I9@", "", "no individual @I9@ in " + t.imported.file("PEOPLE.TSV").string()},
        {"0", "", "no individual 0 in " + name + " (it holds 5)"},
        {"99999", "", "no individual 99999 in " + name + " (it holds 5)"},
    };
    for (const auto& c : refused) {
        const auto run = runTool({"work-file", name, c.root, "-o", work});
        EXPECT_EQ(run.status, 1) << c.root;
        EXPECT_EQ(run.out, c.out) << c.root;
        EXPECT_EQ(run.err, "quorvine-db work-file: " + c.err + "\n") << c.root;
        EXPECT_FALSE(fs::exists(work)) << c.root;
    }
}

// PEOPLE.TSV is a separate file that could come from another import, and its cross-references
// would then lead to the wrong people. It is therefore checked against the NAME file before use,
// and each mismatch has its own message.
TEST(FindingPeople, APeopleListMissingOrOfAnotherDatabaseIsNamed) {
    TextImport t(Muellers);
    ASSERT_TRUE(t.imported.ok()) << t.imported.run.err;
    const auto name = t.imported.file("NAME.DAT").string();
    const auto list = t.imported.file("PEOPLE.TSV");
    const auto work = (t.dir / "ROOT.WRK").string();

    const auto written = gedcom_tests::fileText(list);
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the tool runs.
    std::ofstream(list, std::ios::binary) << "id\txref\tsurname\tgiven\tbirth\tdeath\n"
                                             "1\tI1\tPerson\tStray\t\t\n";
    // The one line in the list does hold @I1@, but the wrong number of people is enough to refuse
    // it.
    auto run = runTool({"work-file", name, "@I1@", "-o", work});
    EXPECT_EQ(run.err, "quorvine-db work-file: " + list.string() + " lists 1 individuals where " +
                           name + " holds 5: it belongs to another database\n");
    auto otherNames = written;
    // Now the count is right and a surname differs. The root asked for is ID 1 and the difference
    // is at ID 5, so the check reaches beyond the person looked up.
    otherNames.replace(otherNames.find("Miller"), 6, "Baker");
    std::ofstream(list, std::ios::binary) << otherNames;
    run = runTool({"work-file", name, "@I1@", "-o", work});
    EXPECT_EQ(run.err, "quorvine-db work-file: " + list.string() +
                           " names another surname for ID 5 than " + name +
                           ": it belongs to another database\n");
    // A damaged list also stops a search by name, unlike a missing one below.
    std::ofstream(list, std::ios::binary) << "id\txref\tsurname\n1\tI1\n";
    run = runTool({"find", name, "anna"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "quorvine-db find: " + list.string() +
                           " is damaged: line 1 is not the header of a list of people\n");

    // Without a list, names are still found, and an xref cannot be.
    fs::remove(list);
    // With no list the table leaves out the XREF column altogether.
    run = runTool({"find", name, "anna"});
    EXPECT_EQ(run.out, "   ID  BORN  DIED  FATHER  MOTHER  NAME\n"
                       "    2  1850             3          M\u00fcLLER, Anna\n");
    run = runTool({"work-file", name, "@I2@", "-o", work});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "quorvine-db work-file: no PEOPLE.TSV beside " + name +
                           " to look up @I2@ in (the import writes one); give the ID\n");
    // A root given by name needs the NAME file alone.
    EXPECT_EQ(runTool({"work-file", name, "anna", "-o", work}).status, 0);
}

// Without --root the import takes the first person who has parents and also children or a spouse.
// Here that is Anna: Stray comes first but has no family. Her one relative is her father, as a
// spouse is not counted.
TEST(FindingPeople, TheDefaultRootHasParentsAndAFamilyAndTheSummarySaysHowToChooseAnother) {
    TextImport t(Muellers);
    ASSERT_TRUE(t.imported.ok()) << t.imported.run.err;
    EXPECT_TRUE(t.imported.run.outHas(
        "relationship work file for @I2@ \"Anna M\u00fcller\" (the first individual with "
        "parents and children or a spouse; --root XREF chooses another): 1 relative\n"))
        << t.imported.run.out;

    // Karl has a wife but no parents or children, so an explicit root is accepted even with 0
    // relatives.
    TextImport chosen(Muellers, {"--root", "@I4@"});
    EXPECT_TRUE(chosen.imported.run.outHas(
        "relationship work file for @I4@ \"Karl Muller\": 0 relatives\n"))
        << chosen.imported.run.out;

    // Nobody here qualifies fully: Ann has no family, Tom has a mother but neither spouse nor
    // child, and the third person has a child but no parents. The choice falls to the first person
    // with any relative, Tom, and the message gives that other reason.
    TextImport loose(gedcomText("0 @I1@ INDI\n1 NAME Ann /Lee/\n0 @I2@ INDI\n1 NAME Tom /Lee/\n"
                                "1 FAMC @F1@\n0 @I3@ INDI\n0 @F1@ FAM\n1 WIFE @I3@\n1 CHIL "
                                "@I2@\n"));
    EXPECT_TRUE(loose.imported.run.outHas(
        "relationship work file for @I2@ \"Tom Lee\" (the first individual with a relative: no "
        "one has both parents and children or a spouse; --root XREF chooses another)"))
        << loose.imported.run.out;
}

} // namespace
