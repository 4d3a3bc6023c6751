/*
 * Turns a family held in memory into images of the NAME, ADDRESS and MISC files and writes them to
 * a folder. encodeDatabase first gives every record its item number, refuses the family if a count
 * passes what a 16-bit link can hold, and only then fills in headers, people, marriages and the
 * chains between them. Numbering comes first because records point at one another, so a link can
 * be written before its target is filled. The numbers are kept in DatabaseImages, where the later
 * steps look them up. People are numbered from 1 by their place in the family, and 0 means no
 * link.
 */
#include "dbkit/database_writer.hpp"

#include "database/marriage_record.hpp"
#include "database/name_record.hpp"

#include <map>
#include <string>
#include <utility>

namespace dbkit {
namespace {

using database::AddressLayout;
namespace nl = database::name_layout;
namespace al = database::address_layout;
namespace ml = database::misc_layout;

// Hands out item numbers in the order the records are written. It counts on past the last
// number a link can hold, handing out 0 there, so that the family can be refused whole.
struct ItemCounter {
    // Wider than a link on purpose: it keeps the true number of items asked for. After
    // MostNumbered items the next call returns 0, and the count stands one above the limit, which
    // is what overflowOf tests.
    long count = 0;
    std::int16_t next() {
        ++count;
        return count <= MostNumbered ? static_cast<std::int16_t>(count) : 0;
    }
};

// Hands out one item per distinct text when records are shared, else one per use.
class SharedItems {
  public:
    // Holds the counter by reference, so several of these can draw from one run of numbers while
    // each keeps its own map. The same text used as an occupation and as a marriage place
    // therefore still gets two items.
    SharedItems(ItemCounter& counter, bool share) : counter_(counter), share_(share) {}
    std::int16_t itemFor(const std::string& key) {
        if (!share_) {
            return counter_.next();
        }
        // One lookup both finds and inserts. Only a new key uses up a number: with sharing on and
        // a fresh counter, keys A, B, A give 1, 2, 1.
        const auto [at, added] = items_.try_emplace(key, 0);
        if (added) {
            at->second = counter_.next();
        }
        return at->second;
    }

  private:
    ItemCounter& counter_;
    bool share_;
    std::map<std::string, std::int16_t> items_;
};

// Gives every record its item number, counting on past the last a link can hold.
ItemCounts allocateItems(const Family& family, DatabaseImages& images, bool share) {
    // MISC and ADDRESS are separate files, so each is numbered from 1 by its own counter. In MISC
    // a person's places, occupation and comments come first, person by person, and then the
    // marriages. A lone person with a birth place, an occupation and two comments takes 1 to 4,
    // and the first marriage gets 5.
    ItemCounter misc;
    ItemCounter address;
    SharedItems places(misc, share);
    SharedItems occupations(misc, share);
    SharedItems marriagePlaces(misc, share);
    // The entries run parallel to the family's lists and start with every link 0, so whatever is
    // skipped below stays "none".
    images.people.resize(family.people.size());
    images.marriages.resize(family.marriages.size());
    for (std::size_t i = 0; i < family.people.size(); ++i) {
        const auto& person = family.people[i];
        auto& items = images.people[i];
        // One record holds both places, so either one is enough to need it.
        if (!person.birthPlace.empty() || !person.deathPlace.empty()) {
            items.places = places.itemFor(placesKey(person));
        }
        if (!person.occupation.empty()) {
            items.occupation = occupations.itemFor(person.occupation);
        }
        // Comment pieces are not shared even when sharing is on, because each record also carries
        // the link to the next piece of its own chain.
        for (std::size_t c = 0; c < person.comments.size(); ++c) {
            items.comments.push_back(misc.next());
        }
    }
    for (std::size_t i = 0; i < family.marriages.size(); ++i) {
        const auto& marriage = family.marriages[i];
        auto& items = images.marriages[i];
        // Unconditional, unlike the items around it: the marriage record itself lives in MISC.
        // This also means that too many marriages show up as too many MISC items.
        items.marriage = misc.next();
        if (!marriage.place.empty()) {
            items.places = marriagePlaces.itemFor(marriage.place);
        }
        for (std::size_t c = 0; c < marriage.comments.size(); ++c) {
            items.comments.push_back(misc.next());
        }
    }
    // Addresses are numbered people first, then marriages, one for each owner that has one,
    // whether or not sharing is on.
    for (std::size_t i = 0; i < family.people.size(); ++i) {
        if (family.people[i].address) {
            images.people[i].address = address.next();
        }
    }
    for (std::size_t i = 0; i < family.marriages.size(); ++i) {
        if (family.marriages[i].address) {
            images.marriages[i].address = address.next();
        }
    }
    return {misc.count, address.count};
}

// Empty when every record has its number; otherwise why not.
std::string overflowOf(const ItemCounts& counts) {
    // Exactly MostNumbered items still fit. Beyond that some links were handed out as 0, so the
    // images must not be filled from these numbers.
    if (counts.misc > MostNumbered) {
        return "more MISC items than a 16-bit link can number";
    }
    if (counts.address > MostNumbered) {
        return "more ADDRESS items than a 16-bit link can number";
    }
    return "";
}

// Expects one item for each piece, as allocateItems provides. With items 3, 4, 5 the record 3
// links to 4, 4 to 5, and 5 holds 0 to end the chain. An empty list writes nothing.
void writeComments(FileImage& misc, const std::vector<std::string>& pieces,
                   const std::vector<std::int16_t>& items) {
    for (std::size_t c = 0; c < pieces.size(); ++c) {
        auto record = misc.item(items[c]);
        const std::int16_t next = c + 1 < items.size() ? items[c + 1] : 0;
        platform::writeInt16(record, ml::comment::NextCommentRec, next);
        platform::writeText(record, ml::comment::CommentText, ml::comment::CommentWidth, pieces[c]);
    }
}

// The layout must be the one the image's record length was chosen for in encodeDatabase, since the
// field offsets differ between the two.
void writeAddress(FileImage& file, std::int16_t item, const Address& address,
                  AddressLayout layout) {
    using platform::writeInt16;
    using platform::writeText;
    auto record = file.item(item);
    address.from.write(record, al::FromDate);
    address.to.write(record, al::ToDate);
    // The short record stores the phone as three numbers and has no country; the wide one stores
    // the phone as text. The family keeps both forms of the phone, and only the one that fits the
    // layout is written.
    if (layout == AddressLayout::Short) {
        using namespace al::short_record;
        writeInt16(record, PhoneArea, address.phoneArea);
        writeInt16(record, PhoneExchange, address.phoneExchange);
        writeInt16(record, PhoneLine, address.phoneLine);
        writeText(record, Street1, StreetWidth, address.street1);
        writeText(record, Street2, StreetWidth, address.street2);
        writeText(record, City, CityWidth, address.city);
        writeText(record, State, StateWidth, address.state);
        writeText(record, Zip, ZipWidth, address.postalCode);
    } else {
        using namespace al::wide_record;
        writeText(record, Phone, PhoneWidth, address.phone);
        writeText(record, Street1, StreetWidth, address.street1);
        writeText(record, Street2, StreetWidth, address.street2);
        writeText(record, City, CityWidth, address.city);
        writeText(record, State, StateWidth, address.state);
        writeText(record, PostalCode, PostalCodeWidth, address.postalCode);
        writeText(record, Country, CountryWidth, address.country);
    }
}

// With three people, 1 to 3 pass while 0, -1 and 4 do not. The test above zero matters because 0
// would pass the size test, and callers go on to index with id - 1.
bool isId(const Family& family, std::int16_t id) {
    return id > 0 && static_cast<std::size_t>(id) <= family.people.size();
}

// The default order of each list, then the person's own order laid over it: listed entries
// first (those of the default list only, once each), the rest after them as they were.
template <typename T>
std::vector<T> inOwnOrder(std::vector<T> defaults, const std::vector<T>& own) {
    // The result holds exactly the default entries, only rearranged, so a bad personal order can
    // neither drop a link nor add one. With fewer than two entries there is nothing to rearrange.
    if (own.empty() || defaults.size() < 2) {
        return defaults;
    }
    std::vector<T> ordered;
    ordered.reserve(defaults.size());
    std::vector<bool> taken(defaults.size(), false);
    for (const auto entry : own) {
        // Each listed entry claims the first equal default not yet taken. Defaults 1, 2, 3, 4 with
        // own order 3, 9, 3, 1 give 3, 1, 2, 4: 9 matches nothing, and the second 3 finds its only
        // match taken.
        for (std::size_t i = 0; i < defaults.size(); ++i) {
            if (!taken[i] && defaults[i] == entry) {
                taken[i] = true;
                ordered.push_back(entry);
                break;
            }
        }
    }
    for (std::size_t i = 0; i < defaults.size(); ++i) {
        if (!taken[i]) {
            ordered.push_back(defaults[i]);
        }
    }
    return ordered;
}

// Each parent's children, the link to the next child sitting in the previous child's record
// on the side that names this parent.
void linkChildren(const Family& family, FileImage& name) {
    // Slot 0 stays empty so that a parent's ID can be the index. Children are added by rising ID,
    // which is the default order.
    std::vector<std::vector<std::int16_t>> children(family.people.size() + 1);
    for (std::size_t i = 0; i < family.people.size(); ++i) {
        const auto child = static_cast<std::int16_t>(i + 1);
        const auto& person = family.people[i];
        // A parent named on both sides (damaged data) gets the child once, on the father's side.
        const std::int16_t mother = person.motherId == person.fatherId ? 0 : person.motherId;
        for (const auto parent : {person.fatherId, mother}) {
            // Guards the index below: a parent ID outside the family gets no chain, though
            // writePeople still stores it in the child's record.
            if (isId(family, parent)) {
                children[static_cast<std::size_t>(parent)].push_back(child);
            }
        }
    }
    for (std::size_t p = 1; p < children.size(); ++p) {
        const auto parent = static_cast<std::int16_t>(p);
        const auto chain = inOwnOrder(std::move(children[p]), family.people[p - 1].childOrder);
        std::int16_t previous = 0;
        for (const auto child : chain) {
            if (previous == 0) {
                name.setItemInt16(parent, nl::individual::FirstChildId, child);
            } else {
                // A child sits in two chains, one for each parent. With father 1, mother 2 and
                // children 3 and 4, both parents' first child is 3, and 3 names 4 as next on both
                // sides. For half-siblings the two links can differ, so the side is chosen by
                // comparing the previous child's father with this parent.
                const bool fathersSide =
                    family.people[static_cast<std::size_t>(previous - 1)].fatherId == parent;
                name.setItemInt16(previous,
                                  fathersSide ? nl::individual::NextChildOfFather
                                              : nl::individual::NextChildOfMother,
                                  child);
            }
            previous = child;
        }
    }
}

// Every person's chain runs from the latest marriage back to the first, each record
// continuing the chain on that person's own side.
void linkMarriages(const Family& family, DatabaseImages& images) {
    namespace mm = ml::marriage;
    // Keyed by the partner ID as the marriage gives it, so an ID outside the family gets a chain
    // through the marriage records as well, just with no NAME record to start it from.
    std::map<std::int16_t, std::vector<int>> marriagesOf;
    for (std::size_t i = 0; i < family.marriages.size(); ++i) {
        const auto& marriage = family.marriages[i];
        const int number = static_cast<int>(i + 1);
        if (marriage.partner1Id > 0) {
            marriagesOf[marriage.partner1Id].push_back(number);
        }
        // A marriage naming one person twice is listed once. Listed twice, its record would be
        // linked to itself and the chain would never end.
        if (marriage.partner2Id > 0 && marriage.partner2Id != marriage.partner1Id) {
            marriagesOf[marriage.partner2Id].push_back(number);
        }
    }
    for (auto& [person, numbers] : marriagesOf) {
        const bool known = isId(family, person);
        if (known) {
            numbers = inOwnOrder(std::move(numbers),
                                 family.people[static_cast<std::size_t>(person - 1)].marriageOrder);
        }
        // Built from the far end: each record points to the one handled before it. Marriages at
        // items 5 and 8, in that order, give 5 a next of 0 and 8 a next of 5, and the person's
        // record then starts at 8.
        std::int16_t latest = 0;
        for (const int number : numbers) {
            const auto& marriage = family.marriages[static_cast<std::size_t>(number - 1)];
            const auto item = images.marriages[static_cast<std::size_t>(number - 1)].marriage;
            // Chosen anew for each record, since a person may be the first partner in one marriage
            // and the second in another.
            const int nextOffset =
                marriage.partner1Id == person ? mm::Partner1NextMarriage : mm::Partner2NextMarriage;
            images.misc.setItemInt16(item, static_cast<std::size_t>(nextOffset), latest);
            latest = item;
        }
        if (known) {
            images.name.setItemInt16(person, nl::individual::MarriageRec, latest);
        }
    }
}

void writePeople(const Family& family, DatabaseImages& images, AddressLayout layout) {
    using platform::writeByte;
    using platform::writeInt16;
    using platform::writeText;
    namespace ni = nl::individual;
    // The index, the ID and the NAME item number move together: entry 0 is person 1 in item 1. The
    // first child and marriage links are not set here but by linkChildren and linkMarriages.
    for (std::size_t i = 0; i < family.people.size(); ++i) {
        const auto& person = family.people[i];
        const auto& items = images.people[i];
        const auto id = static_cast<std::int16_t>(i + 1);
        auto record = images.name.item(id);
        writeInt16(record, ni::RecordId, id);
        writeInt16(record, ni::FatherId, person.fatherId);
        writeInt16(record, ni::MotherId, person.motherId);
        writeInt16(record, ni::PlacesRec, items.places);
        writeInt16(record, ni::AddressRec, items.address);
        // Only the first piece is linked from the person; writeComments chains the others from
        // there.
        writeInt16(record, ni::CommentRec, items.comments.empty() ? 0 : items.comments.front());
        writeInt16(record, ni::OccupationRec, items.occupation);
        writeByte(record, ni::QualifierFlags, person.qualifierFlags);
        writeByte(record, ni::NameFlags, person.nameFlags);
        writeByte(record, ni::Sex, static_cast<std::uint8_t>(person.sex));
        person.birth.write(record, ni::BirthDate);
        person.death.write(record, ni::DeathDate);
        writeText(record, ni::Surname, ni::SurnameWidth, person.surname);
        writeText(record, ni::Given, ni::GivenWidth, person.given);

        // With shared records several people hold the same item and each writes it again. The text
        // they share it under is made of these same two places, so the later writes put down the
        // same bytes; the occupation below works likewise.
        if (items.places > 0) {
            auto places = images.misc.item(items.places);
            writeText(places, ml::places::Place1, ml::places::PlaceWidth, person.birthPlace);
            writeText(places, ml::places::Place2, ml::places::PlaceWidth, person.deathPlace);
        }
        if (items.occupation > 0) {
            writeText(images.misc.item(items.occupation), ml::occupation::Occupation,
                      ml::occupation::OccupationWidth, person.occupation);
        }
        writeComments(images.misc, person.comments, items.comments);
        // allocateItems gave an address item to exactly the owners that have an address, so the
        // item is a real number whenever this holds.
        if (person.address) {
            writeAddress(images.address, items.address, *person.address, layout);
        }
    }
}

void writeMarriages(const Family& family, DatabaseImages& images, AddressLayout layout) {
    using platform::writeInt16;
    namespace mm = ml::marriage;
    // Fills everything in the marriage record but the two next-marriage links, which linkMarriages
    // sets once each person's order is known.
    for (std::size_t i = 0; i < family.marriages.size(); ++i) {
        const auto& marriage = family.marriages[i];
        const auto& items = images.marriages[i];
        auto record = images.misc.item(items.marriage);
        writeInt16(record, mm::Partner1Id, marriage.partner1Id);
        writeInt16(record, mm::Partner2Id, marriage.partner2Id);
        writeInt16(record, mm::AddressRec, items.address);
        writeInt16(record, mm::CommentRec, items.comments.empty() ? 0 : items.comments.front());
        marriage.date.write(record, mm::MarriageDate);
        marriage.endDate.write(record, mm::EndDate);
        writeInt16(record, mm::PlaceRec, items.places);
        // A marriage place uses the first place of a places record. It has its own SharedItems, so
        // it never lands in a record that holds some person's birth and death places.
        if (items.places > 0) {
            platform::writeText(images.misc.item(items.places), ml::places::Place1,
                                ml::places::PlaceWidth, marriage.place);
        }
        writeComments(images.misc, marriage.comments, items.comments);
        if (marriage.address) {
            writeAddress(images.address, items.address, *marriage.address, layout);
        }
    }
}

void writeHeaders(const Family& family, DatabaseImages& images, const WriteOptions& options) {
    // Headers take a whole record even where only their first bytes are defined.
    images.name.record(1);
    images.address.record(1);
    images.misc.record(1);
    images.name.setFileType(nl::FileType);
    // The cast cannot lose anything, because encodeDatabase has already refused a family with more
    // than MostNumbered people.
    images.name.setInt16(1, nl::header::IndividualCount,
                         static_cast<std::int16_t>(family.people.size()));
    images.name.setFileStamp(options.stamp);
    images.address.setFileType(al::FileType);
    images.address.setInt16(1, al::header::LayoutVersion,
                            options.addressLayout == AddressLayout::Short ? 0 : 1);
    images.address.setFileStamp(options.stamp);
    images.misc.setFileType(ml::FileType);
    images.misc.setFileStamp(options.stamp);
}

} // namespace

// Birth place A with no death place and death place A with no birth place would both join to "A";
// with the zero byte between, the keys differ. It is added as a single character, so the string
// keeps it.
std::string placesKey(const Person& person) {
    // A place never holds a zero byte, so the pair cannot be confused with another.
    return person.birthPlace + '\0' + person.deathPlace;
}

// Runs the encoder's own numbering on images that are then thrown away, so the counts match what
// encodeDatabase will need. Nothing is refused here: counts above the limit are returned as they
// are. Of the options, only shareRecords has a say.
ItemCounts countItems(const Family& family, const WriteOptions& options) {
    DatabaseImages images;
    return allocateItems(family, images, options.shareRecords);
}

Encoded<DatabaseImages> encodeDatabase(const Family& family, const WriteOptions& options) {
    // Checked before anything else, since the later steps cast positions in the people list to
    // 16-bit IDs.
    if (static_cast<long>(family.people.size()) > MostNumbered) {
        return Encoded<DatabaseImages>::failed("more people than a 16-bit ID can number");
    }
    DatabaseImages images;
    // The default image has the wide record length. It is replaced before any record is placed,
    // because that length decides where each record starts.
    images.address = FileImage(al::recordLength(options.addressLayout), al::header::FileStampAt);
    if (auto why = overflowOf(allocateItems(family, images, options.shareRecords)); !why.empty()) {
        return Encoded<DatabaseImages>::failed(std::move(why));
    }
    writeHeaders(family, images, options);
    writePeople(family, images, options.addressLayout);
    writeMarriages(family, images, options.addressLayout);
    linkChildren(family, images.name);
    linkMarriages(family, images);
    return {std::move(images), ""};
}

bool writeImages(const std::filesystem::path& folder, const DatabaseImages& images,
                 const DatabaseFileNames& names) {
    // Stops at the first file that fails, leaving the ones before it written: if ADDRESS fails,
    // NAME is already there and MISC is not tried. The index and work file names play no part.
    return images.name.write(folder / names.name) && images.address.write(folder / names.address) &&
           images.misc.write(folder / names.misc);
}

bool writeDatabase(const std::filesystem::path& folder, const Family& family,
                   const WriteOptions& options, const DatabaseFileNames& names) {
    // The whole family is encoded before a file is opened, so one that is refused leaves the
    // folder as it was. The reason is not passed on; a caller who wants it calls encodeDatabase
    // directly.
    const auto encoded = encodeDatabase(family, options);
    return encoded.image && writeImages(folder, *encoded.image, names);
}

} // namespace dbkit
