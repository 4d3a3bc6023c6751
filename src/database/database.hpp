#pragma once

#include "database/address_record.hpp"
#include "database/chain_guard.hpp"
#include "database/file_stamp.hpp"
#include "database/index_header.hpp"
#include "database/name_record.hpp"
#include "platform/file_handles.hpp"

#include <array>
#include <cstdint>
#include <vector>

namespace database {

// What the INDEX file's open found out, for the report's order and its key columns.
struct IndexState {
    bool husbandSurnameFlag = false;
    // Key codes after translation, 1 to keyCount.
    std::array<int, index_layout::MaxKeys> keyCodes{};
    int keyCount = 0;
    int keyColumns = 0;
    std::int16_t entryCount = 0;
    // The header's length in 2-byte records; entry i is record headerRecords + i.
    long headerRecords = 0;

    int keyCode(int i) const { return keyCodes[static_cast<std::size_t>(i - 1)]; }
};

// The open family database: the fixed file handles it reads through, one record buffer per
// file, and the values the opens found. Reading a record replaces its file's buffer.
struct Database {
    explicit Database(platform::FileHandles& handles) : files(handles) {}

    platform::FileHandles& files;
    std::vector<std::uint8_t> nameBuffer;
    std::vector<std::uint8_t> addressBuffer;
    std::vector<std::uint8_t> miscBuffer;
    std::vector<std::uint8_t> workBuffer;
    std::vector<std::uint8_t> indexBuffer;

    // From the NAME header at the last successful open.
    std::int16_t individualCount = 0;
    FileStamp fileStamp{};
    // From the ADDRESS header at the last successful open.
    std::int16_t layoutVersion = 0;
    IndexState index;
    // The records met by the walk under way along each kind of chain. Walks of one kind never
    // nest; those of different kinds may (a marriage's comments while its marriages are walked).
    VisitedRecords childWalk;
    VisitedRecords marriageWalk;
    VisitedRecords commentWalk;

    AddressLayout addressLayout() const { return addressLayoutOf(layoutVersion); }
    AddressRecord address() const { return AddressRecord::from(addressBuffer, addressLayout()); }
    // The MISC file's item numbers run from 1 to this; record 1 is its header.
    long miscItems() const { return files.misc.recordCount() - 1; }
};

} // namespace database
