/*
 * Lays out an index as header, key words and entry IDs in one FileImage, then saves it. Everything
 * is addressed from the start of record 1, and the image grows as the entries run past that
 * record.
 */
#include "dbkit/index_writer.hpp"

#include "database/index_header.hpp"

namespace dbkit {

FileImage encodeIndex(const IndexSpec& spec) {
    namespace il = database::index_layout;
    FileImage image(il::EntryRecordLength, il::header::FileStampAt);
    // Two bytes for each key; the entries start at this offset.
    const auto headerLength = il::FixedHeaderBytes + 2 * spec.keyCodes.size();
    image.setFileType(il::FileType);
    image.setByte(1, il::header::HeaderInfo,
                  static_cast<std::uint8_t>((headerLength & il::HeaderLengthMask) |
                                            (spec.husbandSurname ? il::HusbandSurnameBit : 0)));
    image.setFileStamp(spec.stamp);
    image.setInt16(1, il::header::EntryCount,
                   spec.entryCount.value_or(static_cast<std::int16_t>(spec.entries.size())));
    for (std::size_t i = 0; i < spec.keyCodes.size(); ++i) {
        // The code goes in the high byte: 1 is stored as 256.
        image.setInt16(1, il::header::FirstKey + 2 * i,
                       static_cast<std::int16_t>(spec.keyCodes[i] << 8));
    }
    for (std::size_t i = 0; i < spec.entries.size(); ++i) {
        image.setInt16(1, headerLength + 2 * i, spec.entries[i]);
    }
    return image;
}

bool writeIndexFile(const std::filesystem::path& path, const IndexSpec& spec) {
    return static_cast<bool>(encodeIndex(spec).write(path));
}

} // namespace dbkit
