// An import of a GEDCOM export of everyone gives the same family back: every individual, name,
// sex, date with its mark, place, link, marriage, comment, occupation and address.
#include "export/resolved_dump.hpp"
#include "gedcom/imported_database.hpp"

#include <gtest/gtest.h>

namespace {

using tool_tests::runTool;
namespace fs = std::filesystem;

// Exports `folder` as GEDCOM, imports the export and compares the two databases.
void expectRoundTrip(const fs::path& folder, const testing_support::TempDir& dir,
                     std::size_t individuals) {
    const auto exported = dir / "export.ged";
    const auto back = dir / "back";
    const auto run = runTool({"export", folder.string(), "--format", "gedcom", "--living", "keep",
                              "-o", exported.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.out.empty());
    const auto import = runTool({"import", exported.string(), back.string()});
    ASSERT_EQ(import.status, 0) << import.err;
    EXPECT_TRUE(import.outHas("nothing was cut, changed or left out")) << import.out;

    const auto before = export_tests::ResolvedDump(folder).individuals();
    const auto after = export_tests::ResolvedDump(back).individuals();
    ASSERT_EQ(before.size(), individuals);
    ASSERT_EQ(after.size(), before.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (before[i] != after[i] && ++differing <= 3) {
            ADD_FAILURE() << "before: " << before[i] << "\nafter:  " << after[i];
        }
    }
    EXPECT_EQ(differing, 0u);
}

TEST(GedcomRoundTrip, SampleFilesComeBackAsTheyWereImported) {
    for (const auto& [file, count] : {std::pair{"royal92.ged", 3010u}, {"kennedy.ged", 208u}}) {
        SCOPED_TRACE(file);
        testing_support::TempDir dir;
        const auto folder = dir / "first";
        ASSERT_EQ(
            runTool({"import", gedcom_tests::testData(file).string(), folder.string()}).status, 0);
        expectRoundTrip(folder, dir, count);
    }
}

TEST(GedcomRoundTrip, TheDemoComesBackWithItsCommentsAddressesAndMarks) {
    testing_support::TempDir dir;
    const auto folder = dir / "demo";
    ASSERT_EQ(runTool({"demo", folder.string()}).status, 0);
    expectRoundTrip(folder, dir, 323);
}

} // namespace
