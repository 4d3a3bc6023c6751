/*
 * Prints an ADDRESS file as text, one line per item. The file is read twice, because the record
 * length depends on a layout version that stands in its own header. When the NAME file is known,
 * ownersOf first turns the links of the individuals round into a map from item to owners, which
 * the item loop then looks up to name the owners before showAddress adds the fields.
 */
#include "dump_address_file.hpp"

#include "database/address_record.hpp"
#include "dump_text.hpp"
#include "platform/shown_text.hpp"

#include <map>

namespace qdb {
namespace {

using database::AddressLayout;
using database::AddressRecord;

// The wide layout stores the phone as text, the other as three numbers. These are joined without
// padding, so 12, 345 and 67 show as 12/345/67.
std::string phoneText(const AddressRecord& r) {
    if (r.layout == AddressLayout::Wide) {
        return quotedText(r.phone.trimmed());
    }
    return std::to_string(r.phoneArea) + '/' + std::to_string(r.phoneExchange) + '/' +
           std::to_string(r.phoneLine);
}

// The text starts with a blank because it continues a line that already holds the item number and
// perhaps its owners.
void showAddress(std::ostream& out, const AddressRecord& r) {
    out << " from=" << dateText(r.fromDate) << " to=" << dateText(r.toDate)
        << (r.isCurrent() ? " (current)" : " (ended)") << " phone=" << phoneText(r)
        << " street1=" << quotedText(r.street1.trimmed())
        << " street2=" << quotedText(r.street2.trimmed())
        << " city=" << quotedText(r.city.trimmed()) << " state=" << quotedText(r.state.trimmed())
        << (r.layout == AddressLayout::Wide ? " postalCode=" : " zip=")
        << quotedText(r.postalCode.trimmed());
    if (r.layout == AddressLayout::Wide) {
        out << " country=" << quotedText(r.country.trimmed());
    }
}

// The individuals whose own address each item is; links past the end are damage.
std::multimap<int, int> ownersOf(const NameContext& names, long itemCount, DumpOutput& dump) {
    // Several individuals can link to the same address, so one item may have more than one owner.
    std::multimap<int, int> owners;
    for (int id = 1; id <= names.count(); ++id) {
        const int item = names.individual(id).addressRec;
        if (item > itemCount) {
            dump.damage("individual " + names.label(id) + ": address link " + std::to_string(item) +
                        " is past the end of the ADDRESS file (" + std::to_string(itemCount) +
                        " items)");
        } else if (item > 0) {
            // A link of zero or less names no item and is passed over without a damage note.
            owners.emplace(item, id);
        }
    }
    return owners;
}

} // namespace

bool dumpAddressFile(const std::filesystem::path& path, const NameContext* names,
                     DumpOutput& dump) {
    namespace layout = database::address_layout;
    // The short length serves here just to reach the version in record 1; items are read from the
    // second set, which has the right length.
    const auto first = readRecordSet(path, layout::ShortRecordLength);
    if (!first) {
        return false;
    }
    const auto version = database::AddressHeader::from(first->record(1)).layoutVersion;
    const auto addressLayout = database::addressLayoutOf(version);
    const auto set = readRecordSet(path, layout::recordLength(addressLayout));
    if (!set) {
        return false;
    }
    const auto header = database::AddressHeader::from(set->record(1));
    dump.line() << "ADDRESS file " << platform::shown(path) << ", " << set->recordLength
                << "-byte records, " << set->count() << " records (" << set->itemCount()
                << " items)\n"
                << "header fileType=" << quoted(std::string(1, header.fileType))
                << " layoutVersion=" << header.layoutVersion
                << " fileStamp=" << hexBytes(header.fileStamp) << '\n';
    noteShape(*set, dump);
    std::multimap<int, int> owners;
    if (names != nullptr) {
        showStampMatch(*names, header.fileStamp, dump);
        owners = ownersOf(*names, set->itemCount(), dump);
    }
    for (long item = 1; item <= set->itemCount(); ++item) {
        auto& out = dump.line();
        out << '#' << item;
        // An item without owners, or a dump without the NAME file, gives an empty range, so names
        // is not dereferenced when it is null.
        const auto [from, to] = owners.equal_range(static_cast<int>(item));
        for (auto owner = from; owner != to; ++owner) {
            out << " own address of " << names->label(owner->second) << ';';
        }
        // Record 1 is the header, so item 1 is record 2.
        showAddress(out, AddressRecord::from(set->record(item + 1), addressLayout));
        out << '\n';
    }
    return true;
}

} // namespace qdb
