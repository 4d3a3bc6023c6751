#pragma once

#include "database/file_stamp.hpp"
#include "dbkit/database_writer.hpp"
#include "dbkit/file_image.hpp"
#include "selection/selection_rule.hpp"

#include <cstdint>
#include <vector>

namespace dbkit {

// A saved selection set as the SELECT work file holds it. The header's counts are written as
// given, so a test can make them disagree with the marks.
struct SelectSpec {
    database::FileStamp stamp = DefaultStamp;
    std::vector<selection::SelectionRule> rules;
    std::vector<std::uint8_t> marks; // [id - 1]; setSize is their number
    std::int16_t selectedCount = 0;
    std::int16_t secondaryCount = 0;
    std::uint8_t baseLetterCode = 1;
    std::uint8_t secondaryOptions = 0;
    std::int16_t lowMarkedId = 1;
    std::int16_t highMarkedId = 0;
};

// Header, one record per rule, then 100 marks per set record; unused bytes are 0.
FileImage encodeSelectFile(const SelectSpec& spec);

} // namespace dbkit
