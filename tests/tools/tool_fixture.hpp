/*
 * Lets tests call the command-line tool as a function and gives them a small, fixed database to
 * work on. A test usually makes a SmallDatabase, calls its write() to put the files on disk, then
 * passes the folder or a file to runTool and looks at the returned status and texts. The expected
 * listings in the tests depend on the people and their order here.
 */
#pragma once

#include "dbkit/database_writer.hpp"
#include "dbkit/family.hpp"
#include "quorvine-db/tool.hpp"
#include "support/temp_dir.hpp"

#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

namespace tool_tests {

struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;

    bool outHas(const std::string& text) const { return out.find(text) != std::string::npos; }
};

// Both streams are held in memory, so the output and error texts can be checked apart from each
// other.
inline ToolRun runTool(std::vector<std::string> args) {
    std::ostringstream out;
    std::ostringstream err;
    ToolRun run;
    run.status = qdb::runTool(args, {out, err});
    run.out = out.str();
    run.err = err.str();
    return run;
}

inline ToolRun dump(const std::filesystem::path& file) {
    return runTool({"dump", file.string()});
}
inline ToolRun dump(const std::filesystem::path& file, const std::filesystem::path& nameFile) {
    return runTool({"dump", file.string(), "--name", nameFile.string()});
}

// Two parents, their son who married twice (the first marriage ended) and a daughter with a
// comment across two records; places, occupations, own and couple addresses.
inline dbkit::Family smallFamily() {
    // IDs follow the order of adding: father 1, mother 2, son 3, daughter 4, first wife 5, second
    // wife 6. Tests name these numbers, so a new person belongs at the end.
    dbkit::FamilyBuilder b;
    const auto father = b.add("Smith", "John", 'M');
    // Names are given in the DOS code page, where 0x81 is ü and 0x82 is é; the tool's listings
    // show them as UTF-8.
    const auto mother = b.add("M\x81ller", "Anna", 'F');
    const auto son = b.add("Smith", "Jos\x82", 'M');
    const auto daughter = b.add("Smith", "Mary", 'F');
    const auto wife1 = b.add("Jones", "Ellen", 'F');
    const auto wife2 = b.add("Brown", "Alice", 'F');
    b.setParents(son, father, mother);
    b.setParents(daughter, father, mother);
    b.person(father).birth = {1850, 315};
    b.person(father).birthPlace = "Bristol, England";
    b.person(father).occupation = "Blacksmith";
    b.person(mother).nameFlags = database::IndividualRecord::NeverUnderSpouseSurname;
    // The text is split inside the word "brother", so it reads correctly only if the two parts are
    // joined with nothing between them.
    b.person(daughter).comments = {"Emigrated to Canada in 1872 with his b", "rother."};
    dbkit::Address home;
    home.from = {1980, 101};
    home.phone = "(414) 555-0123";
    // The number is kept both as text and in parts; as a number, the last part 0123 is 123.
    home.phoneArea = 414;
    home.phoneExchange = 555;
    home.phoneLine = 123;
    home.city = "Milwaukee";
    home.country = "USA";
    b.person(son).address = home;
    b.marry(father, mother, {1874, 601});
    const auto first = b.marry(son, wife1, {1900, 101});
    b.marriage(first).endDate = {1905, 0};
    b.marriage(first).place = "Cork, Ireland";
    // The wife is named first here and the son second, the reverse of his first marriage, so he
    // stands on a different side in each.
    const auto second = b.marry(wife2, son, {1907, 0});
    b.marriage(second).address = home;
    return b.family();
}

// The small family written into a folder, with the images kept for damaging.
struct SmallDatabase {
    testing_support::TempDir dir;
    // Encoding happens when the object is made, and value() throws if it failed. No database file
    // exists until write() is called.
    dbkit::DatabaseImages images = dbkit::encodeDatabase(smallFamily()).image.value();

    std::filesystem::path path(const std::string& name) const { return dir / name; }
    std::filesystem::path name() const { return dir / "NAME.DAT"; }
    bool write() const { return dbkit::writeImages(dir.path(), images); }
};

} // namespace tool_tests
