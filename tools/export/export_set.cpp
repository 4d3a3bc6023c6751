/*
 * Reads the marked individuals of an open database into one ExportSet, in ID order, with their
 * texts turned into UTF-8. A Reader sets up the lookup tables, gathers the life dates of the whole
 * file and then reads each marked individual in full. Children and marriage items go into one
 * shared pool as runs, while marriages and addresses are kept once read and pointed to or looked
 * up. Order matters: a record's fields are taken before its file is read again, and the latest
 * residence and the living rule come after the family walks that feed them.
 */
#include "export/export_set.hpp"

#include "database/address_file.hpp"
#include "database/misc_file.hpp"
#include "database/name_file.hpp"
#include "database/record_views.hpp"
#include "export/living_rule.hpp"
#include "export/pc_text.hpp"
#include "platform/fixed_text.hpp"
#include "selection/sound_code.hpp"

#include <algorithm>
#include <cstdio>

namespace exports {
namespace {

using database::Database;

// The report codes the surname over the whole of its field.
constexpr int SoundexFieldLength = 30;

// A field's text without its trailing blanks. Most fields are mostly blanks: they go eight at
// a time first.
std::string_view withoutBlankTail(std::string_view field) {
    constexpr std::string_view EightBlanks = "        ";
    // A 30-character field holding SMITH ends in 25 blanks: three steps here take 24 and the call
    // below takes the last.
    while (field.size() >= EightBlanks.size() && field.ends_with(EightBlanks)) {
        field.remove_suffix(EightBlanks.size());
    }
    return platform::withoutTrailingBlanks(field);
}

// The short layout's three numbers as the report writes them; a part not recorded stays blank.
std::string shortPhone(const database::AddressView& a) {
    if (a.phoneArea() == 0 && a.phoneExchange() == 0 && a.phoneLine() == 0) {
        return "";
    }
    // A number is cut to its part's width, so that the text keeps its shape and fits the buffer:
    // 1555 as an exchange gives 555, and 198 as a line gives 0198.
    auto part = [](std::int16_t n, int width) {
        if (n <= 0) {
            return std::string(static_cast<std::size_t>(width), ' ');
        }
        char text[8];
        std::snprintf(text, sizeof text, "%0*d", width, n % (width == 3 ? 1000 : 10000));
        return std::string(text);
    };
    const auto text =
        part(a.phoneArea(), 3) + '-' + part(a.phoneExchange(), 3) + '-' + part(a.phoneLine(), 4);
    // A blank area would leave leading blanks: 0, 555 and 198 give "-555-0198". The dashes are
    // there in any case, so the search finds something.
    return std::string(text.substr(text.find_first_not_of(' ')));
}

// The comment chain's text, in code page 437.
std::string commentsFrom(Database& db, std::int16_t first) {
    // The pieces are gathered first because joining depends on the length of each stored piece,
    // not only on its text.
    std::vector<std::string> pieces;
    database::forEachCommentPiece(
        db, first, [&](const platform::FixedText& text) { pieces.emplace_back(text.view()); });
    return joinCommentPieces(pieces);
}

bool isId(const Database& db, int id) {
    return id >= 1 && id <= db.individualCount;
}

// Fills a single set and moves it out at the end, so one Reader serves one run. It holds
// references to the source and the database, which must outlive it.
class Reader {
  public:
    explicit Reader(const ExportSource& source) : source_(source), db_(source.db) {}

    ExportSet run() {
        set_.individualCount = db_.individualCount;
        // One entry more than there are individuals, so that an ID is its own index; entry 0 is
        // never given a person.
        set_.position.assign(static_cast<std::size_t>(db_.individualCount) + 1, -1);
        set_.leftOut.assign(set_.position.size(), false);
        set_.marriages.reset(db_.miscItems());
        // This must come before the first readPerson, which looks up relatives of any ID, marked
        // or not.
        readLifeDates();
        set_.people.reserve(static_cast<std::size_t>(std::count_if(
            source_.marks.begin(), source_.marks.end(), [](std::int16_t m) { return m != 0; })));
        for (int id = 1; id <= db_.individualCount; ++id) {
            // An ID past the end of the marks counts as not marked.
            const auto mark = id < static_cast<int>(source_.marks.size())
                                  ? source_.marks[static_cast<std::size_t>(id)]
                                  : std::int16_t{0};
            if (mark != 0) {
                // The index is the size before the person is added: the first one marked gets 0,
                // the next 1.
                set_.position[static_cast<std::size_t>(id)] = static_cast<int>(set_.people.size());
                readPerson(set_.people.emplace_back(), static_cast<std::int16_t>(id), mark);
            }
        }
        return std::move(set_);
    }

  private:
    // A stored text as UTF-8 in the set's arena: plain ASCII is kept as it is, nothing else is
    // made of it on the way.
    std::string_view text(std::string_view pcText) {
        const auto shown = withoutBlankTail(pcText);
        return set_.texts.keep(isPlainPcText(shown) ? shown : std::string_view(utf8FromPc(shown)));
    }

    AddressRef addressAt(bool withAddresses, std::int16_t item) {
        // Item numbers start at 1, so zero or less means that no address is recorded.
        if (!withAddresses || item <= 0) {
            return nullptr;
        }
        const auto bytes = database::addressRecordOf(db_, item);
        const database::AddressView a(bytes, db_.addressLayout());
        // The set's deque leaves its elements in place as it grows, which keeps the pointer
        // returned below good while more addresses are read.
        auto& address = set_.addresses.emplace_back();
        address.from = a.fromDate();
        address.to = DateValue::read(bytes, database::address_layout::ToDate);
        // The short layout's phone is made of digits, dashes and blanks only, so it needs no
        // conversion.
        address.phone = a.wide() ? text(a.phone()) : set_.texts.keep(shortPhone(a));
        address.street1 = text(a.street1());
        address.street2 = text(a.street2());
        address.city = text(a.city());
        address.state = text(a.state());
        address.postalCode = text(a.postalCode());
        address.country = text(a.country());
        return &address;
    }

    std::uint32_t poolEnd() const { return static_cast<std::uint32_t>(set_.pool.size()); }

    // A comment chain's text, joined, as UTF-8 in the set's arena.
    std::string_view comments(std::int16_t first) {
        return set_.texts.keep(utf8FromPc(commentsFrom(db_, first)));
    }

    // Takes the birth and death dates of every individual in one pass. The living rule needs those
    // of parents, children and spouses, and without this table each relative would cost another
    // NAME read for each person.
    void readLifeDates() {
        life_.assign(static_cast<std::size_t>(db_.individualCount) + 1, {});
        for (int id = 1; id <= db_.individualCount; ++id) {
            const auto r = database::nameRecordOf(db_, static_cast<std::int16_t>(id));
            life_[static_cast<std::size_t>(id)] = {r.birthDate(), r.deathDate()};
        }
    }

    void readPerson(ExportPerson& p, std::int16_t id, std::int16_t mark) {
        // The record's bytes last until the NAME file is read again: everything is taken first.
        const auto r = database::nameRecordOf(db_, id);
        p.id = id;
        p.mark = mark;
        p.surname = text(r.surname());
        p.given = text(r.given());
        p.soundex = set_.texts.keep(selection::soundexCode(r.surname(), SoundexFieldLength).view());
        p.sex = r.sex();
        p.birth = r.birthDate();
        p.death = r.deathDate();
        p.qualifierFlags = r.qualifierFlags();
        p.nameFlags = platform::readByte(r.bytes(), database::name_layout::individual::NameFlags);
        p.fatherId = r.fatherId();
        p.motherId = r.motherId();
        // The links are copied out now, because the child walk below reads other NAME records and
        // `r` no longer stands for this individual after that.
        const auto placesRec = r.placesRec();
        const auto occupationRec = r.occupationRec();
        const auto commentRec = r.commentRec();
        const auto addressRec = r.addressRec();
        const auto firstChild = r.firstChildId();
        const auto marriageRec = r.marriageRec();
        if (placesRec > 0) {
            const database::PlacesView places(database::miscRecordOf(db_, placesRec));
            p.birthPlace = text(places.place1());
            p.deathPlace = text(places.place2());
        }
        if (occupationRec > 0) {
            p.occupation = text(database::readOccupation(db_, occupationRec).occupation.view());
        }
        if (commentRec > 0) {
            p.comments = comments(commentRec);
        }
        // Read before latestResidence, which hands out this same pointer when the own address is
        // the latest.
        p.address = addressAt(source_.withAddresses, addressRec);
        relatives_.clear();
        auto related = [&](int other) {
            if (isId(db_, other)) {
                relatives_.push_back(life_[static_cast<std::size_t>(other)]);
            }
        };
        related(p.fatherId);
        related(p.motherId);
        // A damaged chain may loop: each walk stops at the first record it meets again.
        db_.childWalk.startWalk(db_.individualCount);
        // A run is its start and the growth since: with 10 entries in the pool, three children
        // give first 10 and count 3, and the marriages then start at 13. Nothing else may be added
        // to the pool between the two readings of its end.
        p.children.first = poolEnd();
        for (auto child = firstChild; child > 0 && db_.childWalk.firstVisit(child);) {
            // An ID outside the file has no record to go on from, so the chain ends here and the
            // children found so far are kept.
            if (!isId(db_, child)) {
                break;
            }
            set_.pool.push_back(child);
            related(child);
            // The next link is asked for by parent, since the child's record is read from this
            // individual's side.
            child = database::nameRecordOf(db_, child).nextChildOf(id);
        }
        p.children.count = poolEnd() - p.children.first;
        db_.marriageWalk.startWalk(db_.miscItems());
        p.marriages.first = poolEnd();
        for (auto item = marriageRec; item > 0 && db_.marriageWalk.firstVisit(item);) {
            const auto marriage = database::marriageOf(db_, item);
            // Both the spouse and the next item are taken before keepMarriage, whose own reads
            // replace the record.
            const auto [spouse, next] = database::spouseAndNext(marriage, id);
            set_.pool.push_back(item);
            // An unknown spouse, with ID 0, is passed over by the range check, but the marriage
            // itself stays in the run.
            related(spouse);
            keepMarriage(item, marriage);
            item = next;
        }
        p.marriages.count = poolEnd() - p.marriages.first;
        // This relies on the finished marriage run and on the marriages already kept in the table.
        if (source_.withAddresses) {
            p.residence = latestResidence(p, addressRec);
        }
        // By now `relatives_` holds the dates of the parents, children and spouses that are in the
        // file.
        p.mayBeAlive =
            mayBeAlive(life_[static_cast<std::size_t>(id)], relatives_, source_.spanStart);
    }

    // The own address or the latest marriage's couple address, whichever is the more recent,
    // taken from what was read already.
    AddressRef latestResidence(const ExportPerson& p, std::int16_t own) {
        const auto items = set_.marriagesOf(p);
        // The first item of the run is the latest marriage; an individual without marriages leaves
        // only the own address to choose from.
        const auto* latest = items.empty() ? nullptr : set_.marriages.find(items.front());
        const auto chosen = database::findLatestResidence(
            db_, own, latest != nullptr ? latest->item : std::int16_t{0});
        if (chosen <= 0) {
            return nullptr;
        }
        if (chosen == own) {
            return p.address;
        }
        if (latest != nullptr && chosen == latest->addressItem) {
            return latest->address;
        }
        // The chosen item is neither of the two already held, so it is read as an address of its
        // own.
        return addressAt(true, chosen);
    }

    void keepMarriage(std::int16_t item, const database::MarriageRecord& m) {
        auto* added = set_.marriages.add(item);
        // A marriage is met once from each exported partner. The second meeting finds it in the
        // table and reads nothing again, so both partners share one entry.
        if (added == nullptr) {
            return;
        }
        auto& marriage = *added;
        marriage.item = item;
        marriage.partner1 = m.partner1Id;
        marriage.partner2 = m.partner2Id;
        marriage.date = m.marriageDate;
        marriage.endDate = m.endDate;
        // The reads below replace the MISC buffer the walk's record came from; the walk has
        // taken what it needs of it already.
        if (m.placeRec > 0) {
            marriage.place = text(database::readPlaces(db_, m.placeRec).place1.view());
        }
        if (m.commentRec > 0) {
            marriage.comments = comments(m.commentRec);
        }
        // The item number is kept beside the address so that latestResidence can recognize the
        // couple's address without another read.
        marriage.addressItem = m.addressRec;
        marriage.address = addressAt(source_.withAddresses, m.addressRec);
    }

    const ExportSource& source_;
    Database& db_;
    ExportSet set_;
    std::vector<LifeDates> life_;      // [id]
    std::vector<LifeDates> relatives_; // of the individual being read, reused
};

} // namespace

void ExportAddress::appendJoined(std::string& text) const {
    // The separator is empty until a part has been written, so missing parts leave no stray
    // commas: a city and a country alone give "Salem, USA".
    const char* separator = "";
    forEachPart([&](std::string_view part) {
        text += separator;
        text += part;
        separator = ", ";
    });
}

ExportSet readExportSet(const ExportSource& source) {
    return Reader(source).run();
}

std::string joinCommentPieces(std::span<const std::string> pieces) {
    std::string text;
    for (const auto& piece : pieces) {
        // The record is read as it lies in the report's blank working text.
        const std::string padded = piece + "   ";
        // The three blanks added above make sure that the search succeeds, and a piece's own
        // trailing blanks fall into the same run and are cut with it.
        const auto end = padded.find("   ");
        text.append(padded, 0, end);
        // A piece shorter than 38 characters, or with a blank as its 38th, ended between words and
        // gets one blank back: "moved to" and "Ohio" give "moved to Ohio". A piece with a letter
        // in that place runs straight on, as its word may continue in the next record. Leading
        // empty pieces add nothing.
        if (!text.empty() && (piece.size() < 38 || piece[37] == ' ')) {
            text += ' ';
        }
    }
    // The last piece may have been given a blank too, with nothing to follow it.
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

} // namespace exports
