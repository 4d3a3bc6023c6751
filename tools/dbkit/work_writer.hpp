#pragma once

#include "database/file_stamp.hpp"
#include "dbkit/database_writer.hpp"
#include "dbkit/encoded.hpp"
#include "dbkit/file_image.hpp"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace dbkit {

// One list of a relationship work file: the relatives through one common ancestor, by
// generation. Block 0 holds the ancestor generation itself, block k those k generations below.
struct WorkList {
    std::int16_t ancestorGeneration = 0;
    std::vector<std::vector<std::int16_t>> blocks;
};

struct WorkSpec {
    std::int16_t rootId = 0;
    std::vector<WorkList> lists;
    database::FileStamp stamp = DefaultStamp;
};

struct WorkImage {
    FileImage file;
    // The record number of every block header, [list][block], for tests that damage links.
    std::vector<std::vector<long>> blockRecords;
};

// Fails, with its reason, for lists whose records or generations a 16-bit field cannot number.
Encoded<WorkImage> encodeWork(const WorkSpec& spec);
// False when the file could not be written or the lists could not be encoded.
bool writeWorkFile(const std::filesystem::path& path, const WorkSpec& spec);

} // namespace dbkit
