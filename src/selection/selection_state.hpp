#pragma once

#include <cstdint>
#include <vector>

namespace selection {

// Mark bits of a selection table entry; the secondary bits equal the secondary option bits.
namespace mark {
inline constexpr std::int16_t Selected = 1;
inline constexpr std::int16_t Child = 2;
inline constexpr std::int16_t Parent = 4;
inline constexpr std::int16_t Spouse = 8;
inline constexpr std::int16_t SpouseParent = 16;
inline constexpr std::int16_t ChildSpouse = 32;
} // namespace mark

enum class Base : std::int16_t { None = 0, FullFile = 1, SelectFile = 2, RelationshipFile = 3 };

// One mark word per individual ID, entries 0 to individualCount + 1, and the state that goes
// with it from start-up to exit.
struct SelectionState {
    std::vector<std::int16_t> table = std::vector<std::int16_t>(3, 0);
    Base selectionBase = Base::None;
    std::int16_t individualCount = 0;
    std::int16_t selectedCount = 0;
    std::int16_t secondaryCount = 0;
    std::int16_t lowMarkedId = 1;
    std::int16_t highMarkedId = 0;
    std::int16_t baseLetterCode = 0;
    bool resultsSaved = true;

    // A fresh table for `count` individuals, every entry 0, and the counts back to 0.
    void recreate(std::int16_t count) {
        table.assign(static_cast<std::size_t>(count < 0 ? 0 : count) + 2, 0);
        individualCount = count < 0 ? 0 : count;
        selectedCount = 0;
        secondaryCount = 0;
    }
    // Every individual selected, as base A has it.
    void selectAll() {
        for (int id = 1; id <= individualCount; ++id) {
            table[static_cast<std::size_t>(id)] = mark::Selected;
        }
        selectedCount = individualCount;
        lowMarkedId = 1;
        highMarkedId = individualCount;
    }
};

} // namespace selection
