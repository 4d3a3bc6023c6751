// `quorvine-db import` on small GEDCOM files written for each feature, read back through the
// program's own readers.
#include "database/index_file.hpp"
#include "database/relationship_work_file.hpp"
#include "imported_database.hpp"

#include <gtest/gtest.h>

namespace {

using gedcom_tests::gedcomText;
using gedcom_tests::TextImport;
using tool_tests::runTool;

// An empty part is found in every text, so a case that gives "" as its log entry passes this check
// whatever the log holds.
bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The family lists @I4@ before @I3@, against the order of the INDI records, so the expected
// children "4,3" can come only from the CHIL lines. The SURN lines of @I3@ and @I5@ differ from
// their NAME lines in capitals alone, and the spelling of NAME is the one expected.
const std::string Names = gedcomText(R"(0 @I1@ INDI
1 NAME John /Smith/
1 SEX M
1 BIRT
2 DATE 15 MAR 1850
2 PLAC Bristol, England
1 DEAT
2 DATE ABT 1920
2 PLAC Boston, Suffolk County, Massachusetts, USA
1 OCCU Blacksmith
1 FAMS @F1@
0 @I2@ INDI
1 NAME Anna Maria /Müller/
1 SEX F
1 BIRT
2 PLAC Zürich
1 CHR
2 DATE 2 APR 1852
1 BURI
2 DATE BEF 1930
1 FAMS @F1@
0 @I3@ INDI
1 NAME Joseph Patrick /KENNEDY/ Jr.
2 GIVN Joseph, Patrick
2 SURN Kennedy
1 SEX M
1 BIRT
2 DATE BET 1875 AND 1877
1 FAMC @F1@
0 @I4@ INDI
1 NAME /Hohenzollern-Sigmaringen-Veringen/
2 GIVN Maria, Theresia
1 SEX F
1 FAMC @F1@
0 @I5@ INDI
1 NAME Edward_VII /Wettin/
2 SURN WETTIN
1 SEX M
0 @I6@ INDI
1 NAME Jan Willem Frederik Hendrik Maria Antonius /Berg/
2 SPFX van der
2 SURN Berg
1 SEX U
0 @F1@ FAM
1 HUSB @I1@
1 WIFE @I2@
1 CHIL @I4@
1 CHIL @I3@
1 MARR
2 DATE 1 JUN 1874
2 PLAC Cork, Ireland
)");

TEST(GedcomImport, NamesDatesPlacesParentsAndChildrenInTheFamilysOrder) {
    TextImport t(Names);
    auto& db = t.imported;
    ASSERT_TRUE(db.ok()) << db.run.err;
    EXPECT_EQ(db.count(), 6);
    // Individuals are numbered in the order of their INDI records, so entry id - 1 belongs to id.
    // The christening of @I2@ stands in for her missing birth date and her burial for the death
    // date. A mark follows the date: "?" from ABT, "!" from BEF and "@" from BET, which makes
    // "1875/0000@@" a mark and then the separator before an empty place. Sex U is stored as a
    // blank and shows as "-".
    const char* expected[] = {
        "Smith|John|M|1850/0315@Bristol, England|1920/0000?@Boston, USA|0,0|4,3|"
        "2:1874/0601-0/0000@Cork, Ireland|Blacksmith|||",
        "Müller|Anna Maria|F|1852/0402@Zürich|1930/0000!@|0,0|4,3|"
        "1:1874/0601-0/0000@Cork, Ireland||||",
        "KENNEDY|Joseph Patrick Jr.|M|1875/0000@@|0/0000@|1,2||||||",
        "Hohenzollern-Sigmari|Maria Theresia|F|0/0000@|0/0000@|1,2||||||",
        "Wettin|Edward VII|M|0/0000@|0/0000@|0,0||||||",
        "van der Berg|Jan Willem Frederik Hendrik|-|0/0000@|0/0000@|0,0||||||",
    };
    for (std::int16_t id = 1; id <= 6; ++id) {
        EXPECT_EQ(db.describe(id), expected[id - 1]) << id;
    }
    const auto log = db.log();
    // A surname without blanks is cut inside a word: "Hohenzollern-" takes 13 characters and 7
    // more make 20.
    EXPECT_TRUE(has(log, "surname \"Hohenzollern-Sigmaringen-Veringen\" cut to 20 characters: "
                         "\"Hohenzollern-Sigmari\""))
        << log;
    // Given names are cut between words: the first four have 3 + 6 + 8 + 7 letters and 3 blanks,
    // 27 characters, and " Maria" would make 33, over the limit of 30.
    EXPECT_TRUE(has(log, "given names \"Jan Willem Frederik Hendrik Maria Antonius\" cut to 30 "
                         "characters: \"Jan Willem Frederik Hendrik\""))
        << log;
    EXPECT_TRUE(has(db.run.out, "imported 6 individuals and 1 marriage from test.ged (UTF-8)"))
        << db.run.out;
    // The surname and the given names above make two; the third text that came back shorter is the
    // death place of @I1@, which kept its first and last parts as "Boston, USA".
    EXPECT_TRUE(has(db.run.out, "3 texts cut")) << db.run.out;
    // The dump, as a user would check the file.
    const auto dump = tool_tests::dump(db.file("NAME.DAT"));
    // BET 1875 AND 1877 keeps the earlier year, with no month or day. nextOfFather and
    // nextOfMother are 0 because @I3@ is the last CHIL of his family, so both chains of children
    // end with him.
    EXPECT_TRUE(has(dump.out, "#3 recordId=3 surname=\"KENNEDY\" given=\"Joseph Patrick Jr.\" "
                              "sex=\"M\" birth=1875/0000 \"   ??? 1875\" death=0/0 father=1 "
                              "mother=2 firstChild=0 nextOfFather=0 nextOfMother=0"))
        << dump.out;
    EXPECT_TRUE(has(dump.out, "qualifierFlags=0x30")) << dump.out;
    for (const char* file : {"NAME.DAT", "MISC.DAT", "ADDRESS.DAT", "INDEX.DAT", "RELATION.WRK",
                             "SESSION.BLK", "PRINTER.TBL"}) {
        const auto run = tool_tests::dump(db.file(file), db.file("NAME.DAT"));
        EXPECT_TRUE(has(run.out, "no damage found")) << file << "\n" << run.out << run.err;
    }
}

TEST(GedcomImport, CharacterSetsGiveTheSameNames) {
    auto records = [](const std::string& name) {
        return "0 @I1@ INDI\n1 NAME " + name + "\n1 SEX M\n";
    };
    // Built without gedcomText, because the header of a UTF-16 file has to be in 16-bit units as
    // well.
    std::string utf16;
    const std::u16string text = u"0 HEAD\n1 CHAR UNICODE\n0 @I1@ INDI\n1 NAME José /Wałęsa/\n"
                                u"0 TRLR\n";
    utf16 = "\xFF\xFE";
    // Low byte first, to match the byte-order mark FF FE: ł is U+0142 and becomes 42 01. Appending
    // single characters keeps the zero high bytes of plain letters, at which a C string would end.
    for (const char16_t unit : text) {
        utf16 += static_cast<char>(unit & 0xFF);
        utf16 += static_cast<char>(unit >> 8);
    }
    // The ANSEL strings are split after \xE2 and \xF1 because a hexadecimal escape takes in the
    // hexadecimal digits that follow, and the next letter, e, is one. The count is that of the
    // letters code page 437 lacks: ł and ę make 2, while é is in it. The last three cases spell
    // the surname without them and expect 0.
    const struct {
        const char* what;
        std::string file;
        int transliterated;
    } cases[] = {
        {"ANSEL",
         gedcomText(records("Jos\xE2"
                            "e /Wa\xB1\xF1"
                            "esa/"),
                    "ANSEL"),
         2},
        {"UTF-8", gedcomText(records("José /Wałęsa/"), "UTF-8"), 2},
        {"UTF-8 byte-order mark", "\xEF\xBB\xBF" + gedcomText(records("José /Wałęsa/"), "UTF-8"),
         2},
        {"UTF-16", utf16, 2},
        {"ANSI", gedcomText(records("Jos\xE9 /Walesa/"), "ANSI"), 0},
        {"IBM PC", gedcomText(records("Jos\x82 /Walesa/"), "IBMPC"), 0},
        {"ASCII", gedcomText(records("Jose /Walesa/"), "ASCII"), 0},
    };
    for (const auto& c : cases) {
        TextImport t(c.file);
        ASSERT_TRUE(t.imported.ok()) << c.what << ": " << t.imported.run.err;
        // ASCII has no é, so its case both writes and expects Jose. The std::string around c.what
        // is needed, since == on two plain char pointers would compare addresses.
        EXPECT_TRUE(t.imported.describe(1).starts_with(
            std::string(c.what) == "ASCII" ? "Walesa|Jose|" : "Walesa|José|"))
            << c.what << ": " << t.imported.describe(1);
        if (c.transliterated > 0) {
            EXPECT_TRUE(has(t.imported.log(), "transliterated: name: ł as \"l\", ę as \"e\""))
                << c.what << "\n"
                << t.imported.log();
            EXPECT_TRUE(has(t.imported.run.out, "2 characters transliterated")) << c.what;
        } else {
            // With nothing replaced, the summary has to leave the phrase out altogether, not
            // report a count of 0.
            EXPECT_FALSE(has(t.imported.run.out, "transliterated")) << c.what;
        }
    }
}

TEST(GedcomImport, UtfEightBytesAreReadAsSuchWhateverAnAnselOrMissingHeaderSays) {
    const auto person = std::string("0 @I1@ INDI\n1 NAME José /Møller/\n");
    // Makes a header of its own, because gedcomText fixes the version at 5.5.1 and writes a CHAR
    // line in any case, while these cases need version 7 or no CHAR at all.
    const auto head = [](const std::string& lines) {
        return "0 HEAD\n1 GEDC\n" + lines + "0 @I1@ INDI\n1 NAME José /Møller/\n0 TRLR\n";
    };
    const struct {
        const char* what;
        std::string file;
        const char* encoding; // as the summary and the log heading give it
        const char* logged;
    } cases[] = {
        {"said ANSEL", gedcomText(person, "ANSEL"), "UTF-8, though the header says ANSEL",
         "the header says ANSEL, but the text is UTF-8 and read as such"},
        {"no CHAR", head("2 VERS 5.5.1\n"), "UTF-8, though the header names no character set",
         "the header names no character set (CHAR), but the text is UTF-8 and read as such"},
        {"unknown CHAR", gedcomText(person, "MACINTOSH"),
         "UTF-8, though the header names an unknown character set",
         "the character set \"MACINTOSH\" is not known here, but the text is UTF-8"},
        {"GEDCOM 7 saying ANSI", head("2 VERS 7.0\n1 CHAR ANSI\n"), "UTF-8",
         "a GEDCOM 7 file is UTF-8 whatever its CHAR says"},
        {"GEDCOM 7", head("2 VERS 7.0.14\n"), "UTF-8", ""},
    };
    for (const auto& c : cases) {
        TextImport t(c.file);
        ASSERT_TRUE(t.imported.ok()) << c.what << ": " << t.imported.run.err;
        // Code page 437 has no ø, so Møller comes back as Möller. If the two UTF-8 bytes of é were
        // read as two characters of another set, José would not match.
        EXPECT_TRUE(t.imported.describe(1).starts_with("Möller|José|"))
            << c.what << ": " << t.imported.describe(1);
        // The brackets are part of the search, so the plain "UTF-8" expected for GEDCOM 7 does not
        // match "UTF-8, though the header says ANSEL".
        const auto named = " (" + std::string(c.encoding) + ") into ";
        EXPECT_TRUE(has(t.imported.run.out, named)) << c.what << ": " << t.imported.run.out;
        EXPECT_TRUE(has(t.imported.log(), named)) << c.what;
        EXPECT_TRUE(has(t.imported.log(), c.logged)) << c.what << "\n" << t.imported.log();
    }
    // True ANSEL stays ANSEL: its marks come before their letters, no UTF-8 sequence.
    TextImport ansel(gedcomText("0 @I1@ INDI\n1 NAME Jos\xE2"
                                "e /M\xB2ller/\n",
                                "ANSEL"));
    ASSERT_TRUE(ansel.imported.ok()) << ansel.imported.run.err;
    EXPECT_TRUE(ansel.imported.describe(1).starts_with("Möller|José|"))
        << ansel.imported.describe(1);
    EXPECT_TRUE(has(ansel.imported.run.out, " (ANSEL) into ")) << ansel.imported.run.out;
}

TEST(GedcomImport, NotesBecomeCommentsWithForcedBreaksWhereTheirLinesEnd) {
    // The two blanks after the first CONC matter: one ends the tag, the other belongs to the text.
    // CONC joins without adding a blank, so with one blank the result would be "note,continued".
    TextImport t(gedcomText(R"(0 @I1@ INDI
1 NAME Mary /Jones/
1 NOTE First line of the note,
2 CONC  continued on the same line.
2 CONT Second line    with a back\slash.
2 CONT
2 CONT After an empty line.
1 NOTE @N1@
1 NOTE @N404@
1 NOTE A long note line, as a program writes it that wraps at seventy columns,
2 CONT goes on in the next line.
0 @N1@ NOTE A note record
1 CONT with two lines.
)"));
    auto& db = t.imported;
    ASSERT_TRUE(db.ok()) << db.run.err;
    // A backslash marks a forced break, so the one inside the note becomes "/". Runs of blanks
    // shrink to one, and the empty CONT gives two breaks in a row. The first line of the last note
    // is long enough to count as wrapped by a program, so its CONT is joined with a blank; "A note
    // record" is short and keeps its break.
    EXPECT_EQ(db.comment(db.individual(1).commentRec),
              "First line of the note, continued on the same line.\\Second line with a "
              "back/slash.\\\\After an empty line.\\A note record\\with two lines.\\A long "
              "note line, as a program writes it that wraps at seventy columns, goes on in the "
              "next line.");
    EXPECT_TRUE(has(db.log(), "line 13: missing: note @N404@ is no note record of the file"))
        << db.log();
}

TEST(GedcomImport, NotesWrittenAsHtmlLoseTheirTagsAndKeepTheirBreaks) {
    TextImport t(gedcomText(R"(0 @I1@ INDI
1 NAME Mary /Jones/
1 NOTE <p>A paragraph long enough to pass the sixty columns of a wrapped line, with &amp;
2 CONT and caf&eacute; on &#322;&#243;d&#x17A; paper.</p><P CLASS="x">Second <b>bold</b>
2 CONC  line<br/>third&nbsp;line</p>
1 NOTE @N1@
0 @I2@ INDI
1 NAME Plain /Text/
1 NOTE born <1850> in a house <a>, R&D & more; 3 < 4
0 @N1@ NOTE Smith &amp; Sons, <i>printers</i>
)"));
    auto& db = t.imported;
    ASSERT_TRUE(db.ok()) << db.run.err;
    // Tags count in capitals and with attributes too. The end of one paragraph and the start of
    // the next give a single break, and the opening tag of the note gives none. The numbers 322,
    // 243 and hexadecimal 17A are ł, ó and ź; ó is in code page 437, the other two become l and z,
    // hence "lódz".
    EXPECT_EQ(db.comment(db.individual(1).commentRec),
              "A paragraph long enough to pass the sixty columns of a wrapped line, with & and "
              "café on lódz paper.\\Second bold line\\third line\\Smith & Sons, printers");
    // A "<" or "&" that starts no known tag or reference is text.
    EXPECT_EQ(db.comment(db.individual(2).commentRec),
              "born <1850> in a house , R&D & more; 3 < 4");
    // The three are both notes of @I1@, the one written in place and the record @N1@, and the note
    // of @I2@, which loses its one known tag although the rest stays as text.
    EXPECT_TRUE(has(db.log(), "line 7: note: 3 notes are written as HTML: their tags were removed"))
        << db.log();
    EXPECT_TRUE(has(db.log(), "transliterated: note: ł as \"l\", ź as \"z\"")) << db.log();
}

TEST(GedcomImport, ANoteFullOfAngleBracketsAndAmpersandsIsReadInOnePass) {
    // Some 800,000 characters, each "<" and "&" starting no tag or reference, and "@@" pairs.
    std::string records = "0 @I1@ INDI\n1 NAME Mary /Jones/\n1 NOTE start\n";
    // Each of the 24 lines repeats the 8 characters 4,000 times, which makes 96,000 "<" and no ">"
    // in the whole note. A reader that searched for the end of a tag from each of them anew would
    // go over the text again and again. No time is measured, so that would show only as a very
    // long run.
    for (int line = 0; line < 24; ++line) {
        std::string piece;
        while (piece.size() < 32000) {
            piece += "<a &b @@";
        }
        records += "2 CONC " + piece + "\n";
    }
    TextImport t(gedcomText(records));
    ASSERT_TRUE(t.imported.ok()) << t.imported.run.err;
    // In GEDCOM text "@@" stands for a single "@", which is why one is left between the repeated
    // pieces.
    EXPECT_TRUE(
        t.imported.comment(t.imported.individual(1).commentRec).starts_with("start<a &b @<a"));
}

TEST(GedcomImport, SeveralMarriagesAreChainedLatestFirst) {
    TextImport t(gedcomText(R"(0 @I1@ INDI
1 NAME Henry /Tudor/
1 SEX M
1 FAMS @F2@
1 FAMS @F1@
1 FAMS @F3@
0 @I2@ INDI
1 NAME Catherine /Aragon/
1 SEX F
1 FAMS @F1@
0 @I3@ INDI
1 NAME Anne /Boleyn/
1 SEX F
1 NAME Anne /Boleyn/
2 TYPE married
1 FAMS @F2@
0 @I4@ INDI
1 NAME Jane /Seymour/
1 SEX F
1 FAMS @F3@
0 @I5@ INDI
1 NAME Mary /Tudor/
1 SEX F
1 FAMC @F1@
0 @I6@ INDI
1 NAME Elizabeth /Tudor/
1 SEX F
1 FAMC @F2@
0 @I7@ INDI
1 NAME Edward /Tudor/
1 SEX M
1 BIRT
2 DATE 12 OCT 1537
1 FAMC @F3@
0 @F3@ FAM
1 HUSB @I1@
1 WIFE @I4@
1 CHIL @I7@
1 MARR
2 PLAC Whitehall
0 @F2@ FAM
1 HUSB @I1@
1 WIFE @I3@
1 CHIL @I6@
1 MARR
2 DATE 25 JAN 1533
1 DIV
2 DATE 17 MAY 1536
1 NOTE Annulled.
0 @F1@ FAM
1 HUSB @I1@
1 WIFE @I2@
1 CHIL @I5@
1 MARR
2 DATE FROM 11 JUN 1509 TO 23 MAY 1533
2 PLAC Greenwich
)"));
    auto& db = t.imported;
    ASSERT_TRUE(db.ok()) << db.run.err;
    // By the marriage dates, the third by its child's birth, whatever the order of the FAMS.
    EXPECT_EQ(db.describe(1), "Tudor|Henry|M|0/0000@|0/0000@|0,0|5,6,7|"
                              "4:0/0000-0/0000@Whitehall;"
                              "3:1533/0125-1536/0517@{Annulled.};"
                              "2:1509/0611-1533/0523@Greenwich||||");
    // The K comes from her second NAME, of type married, which repeats the surname she was born
    // with.
    EXPECT_EQ(db.describe(3), "Boleyn|Anne|F|0/0000@|0/0000@|0,0|6|"
                              "1:1533/0125-1536/0517@{Annulled.}||||K");
    // Catherine has no married name on record, so her line has to end without K; the two bars
    // enclose an empty address.
    EXPECT_EQ(db.describe(2).substr(db.describe(2).size() - 2), "||");
    EXPECT_TRUE(has(db.run.out, "3 marriages")) << db.run.out;
}

// The children listed latest first: a family is dated by its first-born, not by its first
// CHIL line nor by its latest child.
TEST(GedcomImport, AnUndatedFamilyIsDatedByItsFirstChildsBirth) {
    TextImport t(gedcomText(R"(0 @I1@ INDI
1 NAME Henry /Tudor/
1 SEX M
1 FAMS @F1@
1 FAMS @F2@
0 @I2@ INDI
1 NAME Anne /Cleves/
1 SEX F
1 FAMS @F1@
0 @I3@ INDI
1 NAME Katherine /Parr/
1 SEX F
1 FAMS @F2@
0 @I4@ INDI
1 NAME Younger /Tudor/
1 BIRT
2 DATE 1560
1 FAMC @F2@
0 @I5@ INDI
1 NAME Elder /Tudor/
1 BIRT
2 DATE 1540
1 FAMC @F2@
0 @F1@ FAM
1 HUSB @I1@
1 WIFE @I2@
1 MARR
2 DATE 1550
0 @F2@ FAM
1 HUSB @I1@
1 WIFE @I3@
1 CHIL @I4@
1 CHIL @I5@
)"));
    auto& db = t.imported;
    ASSERT_TRUE(db.ok()) << db.run.err;
    // Latest first: the marriage of 1550 after the family whose first child came in 1540.
    EXPECT_EQ(db.describe(1), "Tudor|Henry|M|0/0000@|0/0000@|0,0|4,5|"
                              "2:1550/0000-0/0000@;3:0/0000-0/0000@||||");
}

TEST(GedcomImport, FamiliesWithoutAPartnerStillLinkTheirChildren) {
    TextImport t(gedcomText(R"(0 @I1@ INDI
1 NAME Ellen /Walsh/
1 SEX F
1 FAMS @F1@
1 FAMS @F2@
0 @I2@ INDI
1 NAME Patrick /Walsh/
1 FAMC @F1@
0 @I3@ INDI
1 NAME Bridget /Walsh/
1 FAMC @F1@
0 @I4@ INDI
1 NAME Unknown /Foundling/
1 FAMC @F3@
0 @F1@ FAM
1 WIFE @I1@
1 CHIL @I2@
1 CHIL @I3@
0 @F2@ FAM
1 WIFE @I1@
1 MARR
2 DATE 1880
0 @F3@ FAM
1 CHIL @I4@
)"));
    auto& db = t.imported;
    ASSERT_TRUE(db.ok()) << db.run.err;
    // @F1@ has one partner and no MARR, so it gives no marriage and only makes her the mother of
    // its children. @F2@ has a MARR and is kept as a marriage with spouse 0.
    EXPECT_EQ(db.describe(1), "Walsh|Ellen|F|0/0000@|0/0000@|0,0|2,3|0:1880/0000-0/0000@||||");
    EXPECT_EQ(db.describe(2), "Walsh|Patrick|-|0/0000@|0/0000@|0,1||||||");
    EXPECT_EQ(db.describe(3), "Walsh|Bridget|-|0/0000@|0/0000@|0,1||||||");
    // Children are linked through their parents, so without a partner in @F3@ nothing can hold the
    // link: the child is still imported, with both parents 0.
    EXPECT_EQ(db.describe(4), "Foundling|Unknown|-|0/0000@|0/0000@|0,0||||||");
    EXPECT_TRUE(has(db.log(), "dropped: family @F3@ names neither partner: its 1 children"))
        << db.log();
    EXPECT_TRUE(has(db.run.out, "and 1 marriage from")) << db.run.out;
}

TEST(GedcomImport, AdoptedAndUncertainParentsAreMarked) {
    TextImport t(gedcomText(R"(0 @I1@ INDI
1 NAME Father /Birth/
1 SEX M
0 @I2@ INDI
1 NAME Father /Adoptive/
1 SEX M
0 @I3@ INDI
1 NAME Mother /Adoptive/
1 SEX F
0 @I4@ INDI
1 NAME Child /Adopted/
1 FAMC @F2@
2 PEDI adopted
1 FAMC @F1@
0 @I5@ INDI
1 NAME Child /Stepson/
1 FAMC @F2@
1 ADOP
2 FAMC @F2@
3 ADOP HUSB
0 @I6@ INDI
1 NAME Child /Doubtful/
1 FAMC @F1@
2 STAT challenged
0 @F1@ FAM
1 HUSB @I1@
1 CHIL @I6@
0 @F2@ FAM
1 HUSB @I2@
1 WIFE @I3@
1 CHIL @I4@
1 CHIL @I5@
)"));
    auto& db = t.imported;
    ASSERT_TRUE(db.ok()) << db.run.err;
    // PEDI adopted marks both parents, shown as "*". A record has room for one father and one
    // mother; they come from @F2@, the first FAMC and the family that lists the child under CHIL,
    // and @F1@ goes unused.
    EXPECT_EQ(db.describe(4), "Adopted|Child|-|0/0000@|0/0000@|2*,3*||||||");
    // ADOP HUSB names the husband alone as the adopting parent, so the mother from the same family
    // gets no mark.
    EXPECT_EQ(db.describe(5), "Stepson|Child|-|0/0000@|0/0000@|2*,3||||||");
    EXPECT_EQ(db.describe(6), "Doubtful|Child|-|0/0000@|0/0000@|1?,0||||||");
    // Two partners make a marriage even without a MARR line, unlike a family with a single
    // partner; its dates stay 0.
    EXPECT_EQ(db.describe(2), "Adoptive|Father|M|0/0000@|0/0000@|0,0|4,5|3:0/0000-0/0000@||||");
}

TEST(GedcomImport, MissingLinksAndLoopsAreLoggedWithTheirLines) {
    TextImport t(gedcomText(R"(0 @I1@ INDI
1 NAME Adam /First/
1 SEX M
1 FAMC @F99@
1 FAMC @F1@
1 FAMS @F2@
1 FAMS @F77@
0 @I2@ INDI
1 NAME Seth /First/
1 SEX M
1 FAMC @F2@
1 FAMS @F1@
0 @F1@ FAM
1 HUSB @I2@
1 WIFE @I404@
1 CHIL @I1@
0 @F2@ FAM
1 HUSB @I1@
1 CHIL @I2@
1 CHIL I3
)"));
    auto& db = t.imported;
    ASSERT_TRUE(db.ok()) << db.run.err;
    const auto log = db.log();
    for (const char* entry :
         {"line 8: missing: parents' family @F99@ is no family of the file",
          "line 11: missing: family @F77@ is no family of the file",
          "line 19: missing: wife @I404@ is no individual of the file",
          "line 24: missing: child is no pointer to a record: \"I3\"",
          "loop: @I2@ \"Seth First\" is recorded as his or her own ancestor: the link to father "
          "@I1@ \"Adam First\" closes the loop and is dropped"}) {
        EXPECT_TRUE(has(log, entry)) << entry << "\n" << log;
    }
    EXPECT_TRUE(has(db.run.out, "4 links to missing records, 1 loop in the data")) << db.run.out;
    // Once the loop is broken, Adam is Seth's father no more, but Seth is still Adam's.
    EXPECT_EQ(db.individual(1).fatherId, 2);
    EXPECT_EQ(db.individual(2).fatherId, 0);
    for (const char* file : {"NAME.DAT", "MISC.DAT", "RELATION.WRK"}) {
        const auto run = tool_tests::dump(db.file(file), db.file("NAME.DAT"));
        EXPECT_TRUE(has(run.out, "no damage found")) << file << "\n" << run.out;
    }
}

TEST(GedcomImport, ResidencesBecomeAddresses) {
    TextImport t(gedcomText(R"(0 @I1@ INDI
1 NAME Denis /Reid/
1 RESI
2 DATE 1980
2 PLAC Hyannis Port, , Barnstable County, MA, USA
1 RESI
2 DATE FROM 1990 TO 2001
2 ADDR 149 Kimrose Lane
3 CONT Apartment 4
3 CITY Broadview Heights
3 STAE Ohio
3 POST 44147-1258
3 CTRY USA
2 PHON (216) 237-5364
0 @I2@ INDI
1 NAME Rose /Kennedy/
1 RESI
2 PLAC Hyannis Port, , Barnstable County, MA, USA
0 @I3@ INDI
1 NAME Jack /Kennedy/
1 FAMS @F1@
0 @F1@ FAM
1 HUSB @I3@
1 WIFE @I2@
1 RESI
2 ADDR 1600 Pennsylvania Avenue
3 CONT Northwest
3 CONT Washington, DC 20500
)"));
    auto& db = t.imported;
    ASSERT_TRUE(db.ok()) << db.run.err;
    // Two residences are given but one address is kept, here that of 1990 to 2001, whose parts
    // come from the tagged lines below ADDR.
    EXPECT_EQ(db.describe(1), "Reid|Denis|-|0/0000@|0/0000@|0,0||||"
                              "|(216) 237-5364;149 Kimrose Lane;Apartment 4;Broadview Heights;"
                              "Ohio;44147-1258;USA;1990/0000-2001/0000|");
    // Without an ADDR the address is made from PLAC: the first part is the city and the last two
    // are state and country. The county and the empty part have no field and are lost.
    EXPECT_EQ(db.describe(2), "Kennedy|Rose|-|0/0000@|0/0000@|0,0||3:0/0000-0/0000@|||"
                              ";;;Hyannis Port;MA;;USA;0/0000-0/0000|");
    // The line from describe does not show the address of a marriage, so it is read through the
    // husband's marriage record. With no CITY or STAE lines, the third line of ADDR goes whole
    // into the city field; state and postal code are not split off.
    const auto marriage = database::readMarriage(db.db(), db.individual(3).marriageRec);
    const auto couple = database::readAddress(db.db(), marriage.addressRec);
    EXPECT_EQ(couple.street1.trimmed(), "1600 Pennsylvania Avenue");
    EXPECT_EQ(couple.street2.trimmed(), "Northwest");
    EXPECT_EQ(couple.city.trimmed(), "Washington, DC 20500");
}

TEST(GedcomImport, AWomanKeepsHerNameWhenHerRecordsSaySoOrHerHusbandHasNone) {
    TextImport t(gedcomText(R"(0 @I1@ INDI
1 NAME Victoria /Hanover/
1 SEX F
1 FAMS @F1@
0 @I2@ INDI
1 NAME Albert//
1 SEX M
1 FAMS @F1@
0 @I3@ INDI
1 NAME Lucy /Stone/
1 SEX F
1 _MARNM Stone
1 FAMS @F2@
0 @I4@ INDI
1 NAME Henry /Blackwell/
1 SEX M
1 FAMS @F2@
1 FAMS @F3@
0 @I5@ INDI
1 NAME Rose /Fitzgerald/
1 SEX F
1 FAMS @F3@
0 @F1@ FAM
1 HUSB @I2@
1 WIFE @I1@
0 @F2@ FAM
1 HUSB @I4@
1 WIFE @I3@
0 @F3@ FAM
1 HUSB @I4@
1 WIFE @I5@
)"));
    auto& db = t.imported;
    ASSERT_TRUE(db.ok()) << db.run.err;
    // Albert// has an empty surname, so there is none she could take.
    EXPECT_TRUE(db.individual(1).keepsOwnSurname());
    // Her _MARNM is the same as her birth surname, which counts as keeping it.
    EXPECT_TRUE(db.individual(3).keepsOwnSurname());
    // Her husband has a surname and nothing in her record says that she kept her own, so the mark
    // must stay off. Henry is in the families of both wives and, as a man, must not get it either.
    EXPECT_FALSE(db.individual(5).keepsOwnSurname());
    EXPECT_FALSE(db.individual(4).keepsOwnSurname());
}

TEST(GedcomImport, TheIndexOrdersSurnamesThenGivenNamesWithAccentsAndSharpSFolded) {
    TextImport t(gedcomText(R"(0 @I1@ INDI
1 NAME Zoe /Zeller/
0 @I2@ INDI
1 NAME Anna /Müller/
0 @I3@ INDI
1 NAME Karl /Muller/
0 @I4@ INDI
1 NAME Bert /Mueller/
0 @I5@ INDI
1 NAME Victoria//
0 @I6@ INDI
1 NAME Ábel /Muller/
0 @I7@ INDI
1 NAME anna /muller/
0 @I8@ INDI
1 NAME Anna /Weiß/
0 @I9@ INDI
1 NAME Anna /Weist/
0 @I10@ INDI
1 NAME Anna /Weiss/
)"));
    auto& db = t.imported;
    ASSERT_TRUE(db.ok()) << db.run.err;
    // ImportedDatabase opens the NAME, MISC and ADDRESS files alone, so the index has to be opened
    // here, on the same database, before its entries can be read.
    ASSERT_TRUE(
        database::openIndexFile(platform::FixedText::of(db.file("INDEX.DAT").string()), db.db()));
    EXPECT_FALSE(db.db().index.husbandSurnameFlag);
    std::vector<std::int16_t> order;
    for (long i = 1; i <= db.db().index.entryCount; ++i) {
        order.push_back(database::indexEntry(db.db(), i));
    }
    // No surname first; MUELLER before MULLER; Ábel as ABEL; Müller after Muller and muller
    // as given names tie, then by the names as stored; Weiß as WEISS, before WEIST and after
    // Weiss, whose stored letters come first.
    EXPECT_EQ(order, (std::vector<std::int16_t>{5, 4, 6, 2, 7, 3, 10, 8, 9, 1}));
}

TEST(GedcomImport, TheWorkFileRootIsTheFirstIndividualOrTheOneAsked) {
    const auto text = gedcomText(R"(0 @P7@ INDI
1 NAME Child /Smith/
1 FAMC @F1@
0 @P8@ INDI
1 NAME Father /Smith/
1 SEX M
1 FAMS @F1@
0 @F1@ FAM
1 HUSB @P8@
1 CHIL @P7@
)");
    // Individuals are numbered by their order in the file, not by their pointers, so P7 is 1 and
    // P8 is 2. The option takes the pointer with or without its @ signs.
    for (const auto& [extra, root] : std::vector<std::pair<std::vector<std::string>, int>>{
             {{}, 1}, {{"--root", "@P8@"}, 2}, {{"--root", "P8"}, 2}}) {
        TextImport t(text, extra);
        ASSERT_TRUE(t.imported.ok()) << t.imported.run.err;
        platform::FixedText name =
            platform::FixedText::of(t.imported.file("RELATION.WRK").string());
        ASSERT_TRUE(database::openRelationshipWorkFile(name, t.imported.db()));
        EXPECT_EQ(database::readWorkRoot(t.imported.db()), root);
    }
    // The import fails before it creates the folder, and the database files are never opened, so
    // the readers must not be used on this object; run and folder() are enough here.
    TextImport unknown(text, {"--root", "@P9@"});
    EXPECT_EQ(unknown.imported.run.status, 1);
    EXPECT_EQ(unknown.imported.run.err,
              "quorvine-db import: " + (unknown.dir / "test.ged").string() +
                  ": no individual @P9@ in the file; nothing written\n");
    EXPECT_FALSE(std::filesystem::exists(unknown.imported.folder()));
}

TEST(GedcomImport, CommentsTheMiscFileCannotNumberAreLeftOutAndLogged) {
    // Two notes of some 20,000 comment records each: the second no longer has item numbers.
    std::string records;
    // Each note has 5 + 24 * 32,000 = 768,005 characters. The first, with some 20,000 records,
    // stays below 32,767, the highest number a std::int16_t holds; both together, with some
    // 40,000, do not.
    for (int person = 1; person <= 2; ++person) {
        records += "0 @I" + std::to_string(person) + "@ INDI\n1 NAME Long /Note/\n1 NOTE start\n";
        for (int line = 0; line < 24; ++line) {
            records += "2 CONC " + std::string(32000, 'a' + static_cast<char>(line)) + "\n";
        }
    }
    TextImport t(gedcomText(records));
    auto& db = t.imported;
    ASSERT_TRUE(db.ok()) << db.run.err;
    EXPECT_GT(db.individual(1).commentRec, 0);
    // The note is left out whole: 0 means no comment, so no first part of it is linked either.
    EXPECT_EQ(db.individual(2).commentRec, 0);
    EXPECT_TRUE(has(db.log(), "no room: the comments of 1 individual left out, as the MISC file "
                              "has no item number left for them: @I2@\n"))
        << db.log().substr(0, 2000);
    EXPECT_TRUE(has(db.run.out, "1 comment left out")) << db.run.out;
    // The summary has to count this as left out, a matter of room. The log uses "dropped" for
    // links and families that the data itself makes impossible.
    EXPECT_FALSE(has(db.run.out, "dropped")) << db.run.out;
}

TEST(GedcomImport, AFullMiscFileKeepsMarriagesThenPlacesThenOccupationsThenComments) {
    // As many people as a NAME file holds, each with a birth place of his own and a note: the
    // places alone fill the MISC file, so the marriages push out every note, the occupations
    // and the last places.
    constexpr int People = 32767;
    constexpr int Couples = 10;
    constexpr int Occupations = 5;
    std::string records;
    // The counter is an int because it has to reach 32,768 to end the loop, one more than a
    // std::int16_t can hold.
    for (int i = 1; i <= People; ++i) {
        const auto n = std::to_string(i);
        records += "0 @I" + n + "@ INDI\n1 NAME Name" + n + " /Surname/\n1 BIRT\n2 PLAC Town " + n +
                   "\n1 NOTE Note " + n + "\n";
        if (i <= Occupations) {
            records += "1 OCCU Trade " + n + "\n";
        }
    }
    // Couple f joins the individuals 2f - 1 and 2f, so the ten marriages take in 1 to 20, each of
    // them once.
    for (int f = 1; f <= Couples; ++f) {
        records += "0 @F" + std::to_string(f) + "@ FAM\n1 HUSB @I" + std::to_string(2 * f - 1) +
                   "@\n1 WIFE @I" + std::to_string(2 * f) + "@\n";
    }
    TextImport t(gedcomText(records));
    auto& db = t.imported;
    ASSERT_TRUE(db.ok()) << db.run.err;
    // Of 32,767 item numbers the marriages take 10, one each, and the places use up the other
    // 32,757. That leaves out 32,767 - 32,757 = 10 places, and with them all 5 occupations and
    // every comment.
    EXPECT_TRUE(has(db.run.out, "32767 comments left out, 5 occupations left out, 10 places "
                                "left out"))
        << db.run.out;
    for (std::int16_t id = 1; id <= 2 * Couples; ++id) {
        EXPECT_GT(db.individual(id).marriageRec, 0) << id;
    }
    // 32757 is the last individual whose place still gets a number; 32758, checked below, is the
    // first without.
    for (const std::int16_t id : {1, 2, 32757}) {
        EXPECT_GT(db.individual(id).placesRec, 0) << id;
        EXPECT_EQ(db.individual(id).commentRec, 0) << id;
    }
    // Individual 1 comes first in the file and still loses his occupation, while later people keep
    // their places: the kind of item decides first, and the order in the file only within a kind.
    EXPECT_EQ(db.individual(1).occupationRec, 0);
    for (const std::int16_t id : {32758, 32767}) {
        EXPECT_EQ(db.individual(id).placesRec, 0) << id;
    }
    EXPECT_TRUE(has(db.log(), "no room: the places of 10 individuals left out, as the MISC file "
                              "has no item number left for them: @I32758@, @I32759@, "))
        << db.log().substr(0, 2000);
    EXPECT_TRUE(has(db.log(), "no room: the occupations of 5 individuals left out, as the MISC "
                              "file has no item number left for them: @I1@, @I2@, @I3@, @I4@, "
                              "@I5@\n"));
}

} // namespace
