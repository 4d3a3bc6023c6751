#pragma once

#include "database/address_record.hpp"
#include "database/file_stamp.hpp"
#include "database/misc_layout.hpp"
#include "database/name_record.hpp"
#include "dbkit/encoded.hpp"
#include "dbkit/family.hpp"
#include "dbkit/file_image.hpp"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace dbkit {

inline constexpr database::FileStamp DefaultStamp{0x07, 0xC6, 0x0C, 0x16, 0x2A, 0x11};

struct WriteOptions {
    database::AddressLayout addressLayout = database::AddressLayout::Wide;
    database::FileStamp stamp = DefaultStamp;
    // People with the same birth and death places share one places record, marriages in the
    // same place one marriage place record, and those of one occupation one occupation record,
    // so that a large family stays within its 16-bit item numbers.
    bool shareRecords = false;
};

// How many MISC and ADDRESS items the family needs; more than MostNumbered cannot be written.
struct ItemCounts {
    long misc = 0;
    long address = 0;
};
ItemCounts countItems(const Family& family, const WriteOptions& options = {});

// What people with the same birth and death places share one places record under.
std::string placesKey(const Person& person);

// The file names the default session block gives the database files.
struct DatabaseFileNames {
    std::string name = "NAME.DAT";
    std::string address = "ADDRESS.DAT";
    std::string misc = "MISC.DAT";
    std::string index = "INDEX.DAT";
    std::string work = "RELATION.WRK";
};

// Where the writer put each person's and each marriage's records, for tests that damage or
// inspect a particular link. 0 where there is none.
struct PersonItems {
    std::int16_t places = 0;
    std::int16_t occupation = 0;
    std::vector<std::int16_t> comments;
    std::int16_t address = 0;
};
struct MarriageItems {
    std::int16_t marriage = 0;
    std::int16_t places = 0;
    std::vector<std::int16_t> comments;
    std::int16_t address = 0;
};

// The three files as they will be written. Each companion file carries the NAME file's stamp;
// a test gives one another stamp with its image's setFileStamp.
struct DatabaseImages {
    FileImage name{database::name_layout::RecordLength, database::name_layout::header::FileStampAt};
    FileImage address{database::address_layout::WideRecordLength,
                      database::address_layout::header::FileStampAt};
    FileImage misc{database::misc_layout::RecordLength, database::misc_layout::header::FileStampAt};
    std::vector<PersonItems> people;      // [id - 1]
    std::vector<MarriageItems> marriages; // [number - 1]
};

// Fails, with its reason, for a family whose people or items a 16-bit link cannot number.
Encoded<DatabaseImages> encodeDatabase(const Family& family, const WriteOptions& options = {});

// Writes NAME, ADDRESS and MISC files into `folder`; false when one could not be written, or
// when writeDatabase cannot encode the family.
bool writeImages(const std::filesystem::path& folder, const DatabaseImages& images,
                 const DatabaseFileNames& names = {});
bool writeDatabase(const std::filesystem::path& folder, const Family& family,
                   const WriteOptions& options = {}, const DatabaseFileNames& names = {});

} // namespace dbkit
