/*
 * Prints an INDEX file and checks its header, its size and the individuals its entries name. The
 * header varies in length with the number of keys, so the file is read once for the header and
 * once as a run of two-byte records, in which the entries start after the header's share. The
 * number of keys from keyCount fixes that start, and with it the entries held, the size check and
 * the record of each entry.
 */
#include "dump_index_file.hpp"

#include "database/index_header.hpp"
#include "dump_text.hpp"
#include "platform/shown_text.hpp"

#include <algorithm>
#include <set>

namespace qdb {
namespace {

namespace layout = database::index_layout;

// Every ID once, after a header of at most 127 bytes.
constexpr long MaxEntryRecords = RecordSet::MaxRecords + layout::HeaderLengthMask / 2;

// A length of 18 gives (18 - 14) / 2 = 2 keys. The clamp keeps a damaged length usable: 10 would
// give -2 and becomes 0, and a large one stops at MaxKeys, so keyWords is not read past that
// count.
int keyCount(const database::IndexHeader& header) {
    return std::clamp((header.headerLengthBytes() - layout::FixedHeaderBytes) / 2, 0,
                      layout::MaxKeys);
}

void showHeader(const database::IndexHeader& header, std::ostream& out) {
    out << "header fileType=" << quoted(std::string(1, header.fileType)) << " headerInfo=0x"
        << hexBytes(std::span(&header.headerInfo, 1))
        << " headerLength=" << header.headerLengthBytes()
        << (header.husbandSurname() ? " (married women under their husbands' surnames)" : "")
        << " fileStamp=" << hexBytes(header.fileStamp) << " entryCount=" << header.entryCount
        << " keyCodes=";
    for (int k = 0; k < keyCount(header); ++k) {
        // The code is the high byte of the key word. The cast to unsigned keeps a word with its
        // top bit set from showing as negative: 0x8100 gives 129.
        out << (k > 0 ? "," : "")
            << (static_cast<std::uint16_t>(header.keyWords[static_cast<std::size_t>(k)]) >> 8);
    }
    out << '\n';
}

// Reports what the clamps elsewhere hide, since the dump itself goes on with corrected values.
void checkHeader(const database::IndexHeader& header, long entriesHeld, DumpOutput& dump) {
    const int length = header.headerLengthBytes();
    if (length < layout::FixedHeaderBytes || length % 2 != 0 ||
        length > layout::FixedHeaderBytes + 2 * layout::MaxKeys) {
        dump.damage("header length " + std::to_string(length) +
                    " is not 14 plus two bytes for each of up to 7 keys");
    }
    if (header.entryCount < 0) {
        dump.damage("the header counts a negative number of entries");
    } else if (header.entryCount > entriesHeld) {
        dump.damage("the header counts " + std::to_string(header.entryCount) +
                    " entries but the file holds " + std::to_string(entriesHeld));
    }
}

} // namespace

bool dumpIndexFile(const std::filesystem::path& path, const NameContext* names, DumpOutput& dump) {
    const auto headerSet = readRecordSet(path, layout::HeaderRecordLength, 1);
    const auto entrySet = readRecordSet(path, layout::EntryRecordLength, MaxEntryRecords);
    if (!headerSet || !entrySet) {
        return false;
    }
    const auto header = database::IndexHeader::from(headerSet->record(1));
    // quorvine finds the entries after 7 + k two-byte records, whatever the length says.
    const long headerRecords = keyCount(header) + layout::FixedHeaderBytes / 2;
    // With 2 keys the header takes 9 records, so a file of 50 records holds 41 entries; one
    // shorter than its header holds 0, not a negative number.
    const long held = std::max(0L, entrySet->count() - headerRecords);
    dump.line() << "INDEX file " << platform::shown(path) << ", " << entrySet->sizeInBytes
                << " bytes, entries from byte " << 2 * headerRecords << '\n';
    showHeader(header, dump.line());
    noteShape(*entrySet, dump, MaxEntryRecords);
    if (entrySet->sizeInBytes < static_cast<std::uint64_t>(2 * headerRecords)) {
        dump.damage("the file ends inside the header, at byte " +
                    std::to_string(entrySet->sizeInBytes));
    }
    checkHeader(header, held, dump);
    if (names != nullptr) {
        showStampMatch(*names, header.fileStamp, dump);
        // A short index is told as plain information and adds no damage note.
        if (header.entryCount < names->count()) {
            dump.line() << "the index has fewer entries than the NAME file has individuals ("
                        << names->count() << "): quorvine asks whether to use it\n";
        }
    }
    // A header count of 12 with 10 entries held shows 10, and a negative count shows none, so no
    // record past the end is read.
    const long shown = std::min<long>(std::max<int>(header.entryCount, 0), held);
    std::set<int> seen;
    for (long i = 1; i <= shown; ++i) {
        // With 2 keys, entry 1 is record 10.
        const int id = platform::readInt16(entrySet->record(headerRecords + i), 0);
        dump.line() << '#' << i << " id=" << (names ? names->label(id) : std::to_string(id))
                    << '\n';
        // Without the NAME file the highest ID is unknown, so just zero and negative IDs can be
        // called wrong.
        const bool outside = names ? !names->hasId(id) : id <= 0;
        if (outside) {
            // An ID that names no individual is not put into seen, so it gets this note each time
            // and is not also reported as a repeat.
            dump.damage("entry " + std::to_string(i) +
                        " names no individual: " + std::to_string(id));
        } else if (!seen.insert(id).second) {
            dump.damage("entry " + std::to_string(i) + " repeats individual " + std::to_string(id));
        }
    }
    return true;
}

} // namespace qdb
