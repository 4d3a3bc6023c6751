#pragma once

#include "dbkit/database_writer.hpp"
#include "dbkit/family.hpp"
#include "dbkit/work_writer.hpp"

#include <cstdint>
#include <filesystem>

namespace kin_family {

// Four generations of Smiths around the root, Ian (ID 10), and the relationship work file the
// suite would make for him: list 0 the root and his descendants, then the lists through his
// parents, grandparents and great-grandparents, each repeating some of the nearer relatives.
namespace id {
inline constexpr std::int16_t Adam = 1, Eve = 2, Bob = 3, Carol = 4, Dan = 5, Ed = 6, Fay = 7,
                              Gina = 8, Hal = 9, Ian = 10, Jane = 11, Kim = 12, Len = 13, Max = 14,
                              Ned = 15, Ola = 16, Pam = 17, Quin = 18, Rose = 19, Sam = 20,
                              Tom = 21;
}

inline dbkit::Family family() {
    dbkit::FamilyBuilder b;
    const struct {
        const char* surname;
        const char* given;
        char sex;
        std::int16_t father;
        std::int16_t mother;
    } people[] = {
        {"Smith", "Adam", 'M', 0, 0},
        {"Smith", "Eve", 'F', 0, 0},
        {"Smith", "Bob", 'M', id::Adam, id::Eve},
        {"M\x81ller",
         "Ren\x82"
         "e",
         'F', 0, 0},
        {"Smith", "Dan", 'M', id::Adam, id::Eve},
        {"Smith", "Ed", 'M', id::Bob, id::Carol},
        {"Brown", "Fay", 'F', 0, 0},
        {"Smith", "Gina", 'F', id::Bob, id::Carol},
        {"Smith", "Hal", 'M', id::Dan, 0},
        {"Smith", "Ian", 'M', id::Ed, id::Fay},
        {"Smith", "Jane", 'F', id::Ed, id::Fay},
        {"Smith", "Kim", 'F', 0, id::Gina},
        {"Smith", "Len", 'M', id::Hal, 0},
        {"Smith", "Max", 'M', id::Ian, 0},
        {"Smith", "Ned", 'M', 0, id::Jane},
        {"Smith", "Ola", 'F', 0, id::Kim},
        {"Smith", "Pam", 'F', id::Len, 0},
        {"Smith", "Quin", 'M', id::Max, 0},
        {"Smith", "Rose", 'F', id::Ned, 0},
        {"Other", "Sam", 'M', 0, 0},
        {"Smith", "Tom", 'M', 0, id::Ola},
    };
    for (const auto& p : people) {
        const auto added = b.add(p.surname, p.given, p.sex);
        b.setParents(added, p.father, p.mother);
    }
    b.marry(id::Adam, id::Eve);
    b.marry(id::Bob, id::Carol);
    b.marry(id::Ed, id::Fay);
    return b.family();
}

inline dbkit::WorkSpec workFile() {
    using namespace id;
    dbkit::WorkSpec spec;
    spec.rootId = Ian;
    spec.lists = {
        {0, {{Ian}, {Max}, {Quin}}},
        {-1, {{Ed, Fay}, {Ian, Jane}, {Ned}, {Rose}}},
        {-2, {{Bob, Carol}, {Ed, Gina}, {Ian, Jane, Kim}, {Ned, Ola}, {Rose, Tom}}},
        {-3, {{Adam, Eve}, {Bob, Dan}, {Ed, Gina, Hal}, {Ian, Jane, Kim, Len}, {Pam}}},
    };
    return spec;
}

// Writes the NAME, ADDRESS and MISC files and RELATION.WRK into `folder`.
inline bool write(const std::filesystem::path& folder) {
    return dbkit::writeDatabase(folder, family()) &&
           dbkit::writeWorkFile(folder / "RELATION.WRK", workFile());
}

} // namespace kin_family
