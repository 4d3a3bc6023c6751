#include "export/export_set.hpp"

#include "database/address_file.hpp"
#include "database/misc_file.hpp"
#include "database/name_file.hpp"
#include "export/living_rule.hpp"
#include "platform/code_page_437.hpp"
#include "selection/sound_code.hpp"

#include <cstdio>

namespace exports {
namespace {

using database::Database;

// The report codes the surname over the whole of its field.
constexpr int SoundexFieldLength = 30;

std::string utf8(std::string_view pcText) {
    while (!pcText.empty() && pcText.back() == ' ') {
        pcText.remove_suffix(1);
    }
    return platform::codePage437ToUtf8(pcText);
}

// The short layout's three numbers as the report writes them; a part not recorded stays blank.
std::string shortPhone(const database::AddressRecord& a) {
    if (a.phoneArea == 0 && a.phoneExchange == 0 && a.phoneLine == 0) {
        return "";
    }
    auto part = [](std::int16_t n, int width) {
        if (n <= 0) {
            return std::string(static_cast<std::size_t>(width), ' ');
        }
        char text[8];
        std::snprintf(text, sizeof text, "%0*d", width, n % (width == 3 ? 1000 : 10000));
        return std::string(text);
    };
    const auto text = part(a.phoneArea, 3) + '-' + part(a.phoneExchange, 3) + '-' +
                      part(a.phoneLine, 4);
    return std::string(text.substr(text.find_first_not_of(' ')));
}

ExportAddress addressOf(const database::AddressRecord& a) {
    ExportAddress address;
    address.from = a.fromDate;
    address.to = a.toDate;
    const bool wide = a.layout == database::AddressLayout::Wide;
    address.phone = wide ? utf8(a.phone.view()) : shortPhone(a);
    address.street1 = utf8(a.street1.view());
    address.street2 = utf8(a.street2.view());
    address.city = utf8(a.city.view());
    address.state = utf8(a.state.view());
    address.postalCode = utf8(a.postalCode.view());
    address.country = wide ? utf8(a.country.view()) : std::string();
    return address;
}

std::optional<ExportAddress> addressAt(Database& db, bool withAddresses, std::int16_t item) {
    if (!withAddresses || item <= 0) {
        return std::nullopt;
    }
    return addressOf(database::readAddress(db, item));
}

std::string commentsFrom(Database& db, std::int16_t first) {
    std::vector<std::string> pieces;
    database::forEachCommentPiece(db, first, [&](const platform::FixedText& text) {
        pieces.emplace_back(text.view());
    });
    return platform::codePage437ToUtf8(joinCommentPieces(pieces));
}

bool isId(const Database& db, int id) {
    return id >= 1 && id <= db.individualCount;
}

class Reader {
  public:
    explicit Reader(const ExportSource& source) : source_(source), db_(source.db) {}

    ExportSet run() {
        set_.individualCount = db_.individualCount;
        set_.position.assign(static_cast<std::size_t>(db_.individualCount) + 1, -1);
        set_.leftOut.assign(set_.position.size(), false);
        readLifeDates();
        auto budget = database::individualSteps(db_);
        for (int id = 1; id <= db_.individualCount && budget.take(); ++id) {
            const auto mark = id < static_cast<int>(source_.marks.size())
                                  ? source_.marks[static_cast<std::size_t>(id)]
                                  : std::int16_t{0};
            if (mark != 0) {
                set_.position[static_cast<std::size_t>(id)] = static_cast<int>(set_.people.size());
                set_.people.push_back(readPerson(static_cast<std::int16_t>(id), mark));
            }
        }
        return std::move(set_);
    }

  private:
    void readLifeDates() {
        life_.assign(static_cast<std::size_t>(db_.individualCount) + 1, {});
        auto budget = database::individualSteps(db_);
        for (int id = 1; id <= db_.individualCount && budget.take(); ++id) {
            const auto r = database::readIndividual(db_, static_cast<std::int16_t>(id));
            life_[static_cast<std::size_t>(id)] = {r.birthDate, r.deathDate};
        }
    }

    ExportPerson readPerson(std::int16_t id, std::int16_t mark) {
        const auto r = database::readIndividual(db_, id);
        ExportPerson p;
        p.id = id;
        p.mark = mark;
        p.surname = utf8(r.surname.view());
        p.given = utf8(r.given.view());
        p.soundex = selection::soundexCode(r.surname.view(), SoundexFieldLength).view();
        p.sex = r.sex;
        p.birth = r.birthDate;
        p.death = r.deathDate;
        p.qualifierFlags = r.qualifierFlags;
        p.nameFlags = r.nameFlags;
        p.fatherId = r.fatherId;
        p.motherId = r.motherId;
        if (r.placesRec > 0) {
            const auto places = database::readPlaces(db_, r.placesRec);
            p.birthPlace = utf8(places.place1.view());
            p.deathPlace = utf8(places.place2.view());
        }
        if (r.occupationRec > 0) {
            p.occupation = utf8(database::readOccupation(db_, r.occupationRec).occupation.view());
        }
        if (r.commentRec > 0) {
            p.comments = commentsFrom(db_, r.commentRec);
        }
        p.address = addressAt(db_, source_.withAddresses, r.addressRec);
        std::vector<LifeDates> relatives;
        auto related = [&](int other) {
            if (isId(db_, other)) {
                relatives.push_back(life_[static_cast<std::size_t>(other)]);
            }
        };
        related(r.fatherId);
        related(r.motherId);
        database::forEachChild(db_, id, [&](std::int16_t child, const database::IndividualRecord&) {
            if (isId(db_, child)) {
                p.children.push_back(child);
                related(child);
            }
        });
        database::forEachMarriage(db_, id,
                                  [&](std::int16_t item, const database::MarriageRecord& marriage,
                                      std::int16_t spouse) {
                                      p.marriages.push_back(item);
                                      related(spouse);
                                      keepMarriage(item, marriage);
                                  });
        if (source_.withAddresses) {
            const auto latest = database::findLatestResidence(
                db_, r.addressRec, p.marriages.empty() ? std::int16_t{0} : p.marriages.front());
            p.residence = addressAt(db_, true, latest);
        }
        p.mayBeAlive = mayBeAlive(life_[static_cast<std::size_t>(id)], relatives,
                                  source_.spanStart);
        return p;
    }

    void keepMarriage(std::int16_t item, const database::MarriageRecord& m) {
        if (set_.marriages.contains(item)) {
            return;
        }
        ExportMarriage marriage;
        marriage.item = item;
        marriage.partner1 = m.partner1Id;
        marriage.partner2 = m.partner2Id;
        marriage.date = m.marriageDate;
        marriage.endDate = m.endDate;
        // The reads below replace the MISC buffer the walk's record came from; the walk has
        // taken what it needs of it already.
        if (m.placeRec > 0) {
            marriage.place = utf8(database::readPlaces(db_, m.placeRec).place1.view());
        }
        if (m.commentRec > 0) {
            marriage.comments = commentsFrom(db_, m.commentRec);
        }
        marriage.address = addressAt(db_, source_.withAddresses, m.addressRec);
        set_.marriages.emplace(item, std::move(marriage));
    }

    const ExportSource& source_;
    Database& db_;
    ExportSet set_;
    std::vector<LifeDates> life_; // [id]
};

} // namespace

std::string ExportAddress::joined() const {
    std::string text;
    for (const auto* part : {&street1, &street2, &city, &state, &postalCode, &country}) {
        if (!part->empty()) {
            text += (text.empty() ? "" : ", ") + *part;
        }
    }
    return text;
}

ExportSet readExportSet(const ExportSource& source) {
    return Reader(source).run();
}

std::string joinCommentPieces(std::span<const std::string> pieces) {
    std::string text;
    for (const auto& piece : pieces) {
        // The record is read as it lies in the report's blank working text.
        const std::string padded = piece + "   ";
        const auto end = padded.find("   ");
        text.append(padded, 0, end);
        if (!text.empty() && (piece.size() < 38 || piece[37] == ' ')) {
            text += ' ';
        }
    }
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

} // namespace exports
