// The two public GEDCOM files of the test data imported whole, their individuals checked by hand
// against the GEDCOM text, and the relatives of one root against the tree.
#include "dbkit/work_builder.hpp"
#include "imported_database.hpp"

#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace {

using gedcom_tests::ImportedDatabase;
using gedcom_tests::testData;

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class SampleFiles : public ::testing::Test {
  protected:
    // Each file is imported once for all the tests of the suite.
    static void SetUpTestSuite() {
        royal = std::make_unique<ImportedDatabase>(testData("royal92.ged"));
        kennedy = std::make_unique<ImportedDatabase>(testData("kennedy.ged"));
    }
    static void TearDownTestSuite() {
        royal.reset();
        kennedy.reset();
    }

    static void expectNoDamage(const ImportedDatabase& db) {
        for (const char* file : {"NAME.DAT", "MISC.DAT", "ADDRESS.DAT", "INDEX.DAT", "RELATION.WRK",
                                 "SESSION.BLK", "PRINTER.TBL"}) {
            const auto run = tool_tests::dump(db.file(file), db.file("NAME.DAT"));
            EXPECT_EQ(run.status, 0) << file << ": " << run.err;
            EXPECT_TRUE(run.out.ends_with("no damage found\n")) << file;
            EXPECT_FALSE(has(run.out, "damage:")) << file;
        }
    }

    static std::int16_t idOf(ImportedDatabase& db, std::string_view surname,
                             std::string_view given) {
        for (std::int16_t id = 1; id <= db.count(); ++id) {
            const auto p = db.individual(id);
            if (p.surname.trimmed() == surname && p.given.trimmed() == given) {
                return id;
            }
        }
        return 0;
    }

    static std::unique_ptr<ImportedDatabase> royal;
    static std::unique_ptr<ImportedDatabase> kennedy;
};
std::unique_ptr<ImportedDatabase> SampleFiles::royal;
std::unique_ptr<ImportedDatabase> SampleFiles::kennedy;

TEST_F(SampleFiles, Royal92HasItsIndividualsAndMarriagesAndNoDamage) {
    ASSERT_TRUE(royal->ok()) << royal->run.err;
    EXPECT_EQ(royal->count(), 3010);
    // 1138 families name both partners; one names only a wife, with a marriage event.
    EXPECT_TRUE(has(royal->run.out, "imported 3010 individuals and 1139 marriages from "
                                    "royal92.ged (ANSEL)"))
        << royal->run.out;
    EXPECT_TRUE(has(royal->run.out, "relationship work file for @I1@ \"Victoria Hanover\""));
    expectNoDamage(*royal);
}

// Each line checked against the INDI record, its FAMC and FAMS families and the CHIL lines.
TEST_F(SampleFiles, Royal92IndividualsAsTheGedcomTextGivesThem) {
    ASSERT_TRUE(royal->ok()) << royal->run.err;
    const std::map<std::int16_t, std::string> expected = {
        {1, "Hanover|Victoria|F|1819/0524@Kensington,England|1901/0122@Osborne House,England|"
            "133,138|3,4,5,6,7,8,9,10,11|2:1840/0210-0/0000@Chapel Royal,England||||K"},
        {2, "|Albert Augustus Charles|M|1819/0826@Schloss Rosenau|1861/1214@Windsor Castle,"
            "England|139,140|3,4,5,6,7,8,9,10,11|1:1840/0210-0/0000@Chapel Royal,England||||"},
        {3, "|Victoria Adelaide Mary|F|1840/1121@Buckingham,England|1901/0805@Friedrichshof,"
            "Taunus|2,1|21,77,72,73,74,75,76,78|20:1858/0125-0/0000@London,England||||K"},
        {4, "Wettin|Edward VII|M|1841/1109@Buckingham,England|1910/0506@Buckingham,England|2,1|"
            "13,14,15,16,17,18|12:1863/0310-0/0000@St. George Chap.||||"},
        {21, "|William II|M|1859/0127@Berlin,Germany|1941/0604@Haus Doorn,Netherlands|20,3|"
             "420,421,422,423,424,425,426|419:1922/1105-0/0000@Haus Doorn,Netherlands;"
             "402:0/0000-0/0000@||||"},
        {31, "Windsor|Edward VIII|M|1894/0623@White Lodge,England|1972/0528@Paris,,,France|14,30||"
             "70:1937/0603-0/0000@Chateau de Cande||||"},
        {70, "Warfield|Bessiewallis|F|1896/0000@,,,U.S.A.|1986/0424@Paris,,,France|171,172||"
             "31:1937/0603-0/0000@Chateau de Cande;92:1928/0000-0/0000@;"
             "91:1916/0000-0/0000@||||"},
        {707, "Hyde|Anne|F|1638/0312@Cranbourne Lodge|1671/0331@St. James Palace|2127,0|"
              "708,709,710,693,711,712,713,714|706:1659/1124-0/0000@Breda||||"},
        {862, "Borough|Edward|M|0/0000@|1533/0400!@|0,0||859:1529/0000-0/0000@||||"},
        {1003, "|Richard|M|1473/0817@Shrewsbury|1483/0000!@|991,998||"
               "1010:1478/0115-0/0000@St. Stephen's,England||||"},
        {1232, "|Isabella|F|1332/0616@Woodstock|1382/1000!@London|1229,1230||"
               "1415:1365/0727-0/0000@Windsor,England||||K"},
        {1384, "|William II Rufus|M|1056/0000@@Normandy,France|1100/0802@New Forest|1380,1381||"
               "||||"},
    };
    for (const auto& [id, line] : expected) {
        EXPECT_EQ(royal->describe(id), line) << id;
    }
}

TEST_F(SampleFiles, Royal92RelativesOfGeorgeV) {
    ASSERT_TRUE(royal->ok()) << royal->run.err;
    const auto work = royal->folder() / "GEORGE.WRK";
    const auto made = tool_tests::runTool(
        {"work-file", royal->file("NAME.DAT").string(), "14", "-o", work.string()});
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_TRUE(has(made.out, "relatives of 14")) << made.out;
    const auto listed = tool_tests::runTool(
        {"relatives", work.string(), "--name", royal->file("NAME.DAT").string(), "--tsv"});
    ASSERT_EQ(listed.status, 0) << listed.err;
    // Checked against the FAM records: F2 his parents and brothers and sisters, F1 and F74
    // his grandparents, F43 his grandfather's parents, F9 his mother's sister's family, F4
    // Nicholas II's children, F21 and F29 his sisters' children.
    for (const char* line : {
             "4\tFather\tWETTIN, Edward VII\n",
             "12\tMother\tAlexandra of Denmark \"Alix\"\n",
             "1\tgMother\tHANOVER, Victoria\n",
             "225\tgFather\tChristian IX\n",
             "13\tBrother\tAlbert Victor Christian\n",
             "17\tSister\tMaude Charlotte Mary\n",
             "3\tAunt\tVictoria Adelaide Mary\n",
             "41\tAunt\tDagmar \"Marie\" of Denmark\n",
             "21\tCousin\tWilliam II\n",
             "37\tCousin\tROMANOV, Nicholas II Alexandrovich\n",
             "46\t1C1R\tROMANOV, Olga Nicholovna\n",
             "1737\tgUncle\tErnest II of Saxe-Coburg-\n",
             "450\tNephew\tOlav V\n",
             "125\tNiece\tAlexandra\n",
         }) {
        EXPECT_TRUE(has(listed.out, line)) << line;
    }
    EXPECT_TRUE(has(listed.out, "\n14\troot\tWINDSOR, George V\n")) << listed.out.substr(0, 200);
}

// Charles is related to the Kents and to George V's brothers and sisters through both
// parents, through couples of one generation: each is named through the nearer line.
TEST_F(SampleFiles, Royal92RelativesOfCharlesAreNamedThroughTheNearestCouple) {
    ASSERT_TRUE(royal->ok()) << royal->run.err;
    const auto work = royal->folder() / "CHARLES.WRK";
    const auto made = tool_tests::runTool(
        {"work-file", royal->file("NAME.DAT").string(), "@I58@", "-o", work.string()});
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_TRUE(has(made.out, "relatives of 58 ")) << made.out;
    const auto listed = tool_tests::runTool(
        {"relatives", work.string(), "--name", royal->file("NAME.DAT").string(), "--tsv"});
    ASSERT_EQ(listed.status, 0) << listed.err;
    // The Kents through George V, not through Philip's grandfather George I of Greece; George
    // V's brother and sister through Edward VII, not through Christian IX.
    for (const char* line : {
             "\n58\troot\tWINDSOR, Charles Philip Arthur\n",
             "\n67\t1C1R\tWINDSOR, Edward George Nicholas\n",
             "\n106\t1C1R\tWINDSOR, Alexandra\n",
             "\n107\t1C1R\tWINDSOR, Michael\n",
             "\n13\tggUncle\tAlbert Victor Christian\n",
             "\n15\tggAunt\tLouise Victoria Alexandra\n",
         }) {
        EXPECT_TRUE(has(listed.out, line)) << line;
    }
}

// Each relative's (common generation, own generation) as the RELATION column reads the lists:
// the first list's place, but an ancestor generation's own.
std::map<int, std::pair<int, int>> relativeIndexOf(const dbkit::WorkSpec& spec) {
    std::map<int, std::pair<int, int>> index;
    for (const auto& list : spec.lists) {
        const int g = list.ancestorGeneration;
        for (std::size_t k = 0; k < list.blocks.size(); ++k) {
            for (const auto id : list.blocks[k]) {
                if (k == 0 || !index.contains(id)) {
                    index[id] = {g, g + static_cast<int>(k)};
                }
            }
        }
    }
    index.erase(spec.rootId);
    return index;
}

// The same by brute force: of every ancestor (by the fewest generations up) and the root, the
// nearest, then the one that reaches the relative in the fewest generations down.
std::map<int, std::pair<int, int>> nearestByEveryAncestor(const dbkit::Lineage& lineage, int root) {
    const int n = lineage.count();
    std::vector<std::vector<int>> children(static_cast<std::size_t>(n) + 1);
    for (int id = 1; id <= n; ++id) {
        for (const int parent : {int{lineage.father[id]}, int{lineage.mother[id]}}) {
            auto& list = children[static_cast<std::size_t>(std::max(parent, 0))];
            // One entry where father and mother are the same.
            if (parent > 0 && parent <= n && (list.empty() || list.back() != id)) {
                list.push_back(id);
            }
        }
    }
    auto distances = [](int from, auto&& next) {
        std::map<int, int> distance{{from, 0}};
        std::vector<int> level{from};
        for (int d = 1; !level.empty(); ++d) {
            std::vector<int> below;
            for (const int id : level) {
                next(id, [&](int other) {
                    if (distance.emplace(other, d).second) {
                        below.push_back(other);
                    }
                });
            }
            level = std::move(below);
        }
        return distance;
    };
    const auto up = distances(root, [&](int id, auto&& visit) {
        for (const int parent : {int{lineage.father[id]}, int{lineage.mother[id]}}) {
            if (parent > 0 && parent <= n) {
                visit(parent);
            }
        }
    });
    std::map<int, std::pair<int, int>> best; // (up, down)
    for (const auto& [ancestor, steps] : up) {
        const auto down = distances(ancestor, [&](int id, auto&& visit) {
            for (const int child : children[static_cast<std::size_t>(id)]) {
                visit(child);
            }
        });
        for (const auto& [id, k] : down) {
            const auto key = up.contains(id) ? std::pair{up.at(id), 0} : std::pair{steps, k};
            if (!best.contains(id) || key < best[id]) {
                best[id] = key;
            }
        }
    }
    std::map<int, std::pair<int, int>> index;
    for (const auto& [id, key] : best) {
        if (id != root) {
            index[id] = {-key.first, -key.first + key.second};
        }
    }
    return index;
}

TEST_F(SampleFiles, Royal92WorkFilesGiveEveryoneTheNearestRelationship) {
    ASSERT_TRUE(royal->ok()) << royal->run.err;
    std::string error;
    const auto lineage = dbkit::readLineage(royal->file("NAME.DAT"), error);
    ASSERT_TRUE(lineage) << error;
    for (const int root : {1, 14, 58, 300, 700, 1000, 2000, 2500}) {
        const auto built = dbkit::buildWork(*lineage, static_cast<std::int16_t>(root));
        EXPECT_EQ(relativeIndexOf(built.spec), nearestByEveryAncestor(*lineage, root)) << root;
    }
}

TEST_F(SampleFiles, KennedyHasItsIndividualsAndMarriagesAndNoDamage) {
    ASSERT_TRUE(kennedy->ok()) << kennedy->run.err;
    EXPECT_EQ(kennedy->count(), 208);
    EXPECT_TRUE(has(kennedy->run.out, "imported 208 individuals and 72 marriages from "
                                      "kennedy.ged (UTF-8 with a byte-order mark)"))
        << kennedy->run.out;
    expectNoDamage(*kennedy);
}

TEST_F(SampleFiles, KennedyIndividualsAsTheGedcomTextGivesThem) {
    ASSERT_TRUE(kennedy->ok()) << kennedy->run.err;
    auto& db = *kennedy;
    const auto joseph = idOf(db, "Kennedy", "Joseph Patrick");
    const auto rose = idOf(db, "Fitzgerald", "Rose Elizabeth");
    const auto jack = idOf(db, "KENNEDY", "John Fitzgerald");
    const auto joe = idOf(db, "Kennedy", "Joseph Patrick Jr.");
    const auto jacqueline = idOf(db, "Bouvier", "Jacqueline Lee");
    const auto ellen = idOf(db, "Wilmouth", "Ellen");
    ASSERT_TRUE(joseph && rose && jack && joe && jacqueline && ellen);
    // NAME with SURN in capitals keeps the spelling between the slashes; the suffix follows
    // the given names; places too long lose their empty and county parts.
    EXPECT_TRUE(db.describe(joseph).starts_with(
        "Kennedy|Joseph Patrick|M|1888/0906@East Boston, MA, USA|1969/1118@Hyannis Port, MA, "
        "USA|"))
        << db.describe(joseph);
    EXPECT_TRUE(has(db.describe(joseph), "|" + std::to_string(rose) +
                                             ":1914/1007-0/0000@Boston, MA, USA|Ambassador|Born in "
                                             "1888, the grandson of an Irish immigrant, Joseph "
                                             "Patrick Kennedy had an enormous drive"))
        << db.describe(joseph);
    EXPECT_TRUE(db.describe(rose).ends_with("|;;;Hyannis Port;MA;;USA;0/0000-0/0000|"))
        << db.describe(rose);
    EXPECT_TRUE(db.describe(jack).starts_with(
        "KENNEDY|John Fitzgerald|M|1917/0529@Brookline, MA, USA|1963/1122@Dallas, TX, USA|" +
        std::to_string(joseph) + "," + std::to_string(rose) + "|"))
        << db.describe(jack);
    EXPECT_TRUE(has(db.describe(jack), "|" + std::to_string(jacqueline) +
                                           ":1953/0912-0/0000@Newport, RI, USA|US President #35|"))
        << db.describe(jack);
    EXPECT_TRUE(has(db.describe(jack), "in 1940.\\With the 1944 death of his brother Joe"));
    EXPECT_TRUE(db.describe(joe).starts_with("Kennedy|Joseph Patrick Jr.|M|1915/0725@Hull, MA, "
                                             "USA|1944/0812@the air, England|"))
        << db.describe(joe);
    // Her second marriage is the latest, so the chain begins with it.
    EXPECT_TRUE(has(db.describe(jacqueline), ":1968/1022-0/0000@Skorpios, , , , Greece;" +
                                                 std::to_string(jack) + ":1953/0912"))
        << db.describe(jacqueline);
    EXPECT_TRUE(db.describe(ellen).starts_with("Wilmouth|Ellen|F|1797/0000@|1875/1116@Boston, MA, "
                                               "USA|"))
        << db.describe(ellen);
}

} // namespace
