/*
 * Checks the records that hang off individuals in the misc file: marriages, places, occupations
 * and comments. Families are built in memory and encoded to images, which a test may damage byte
 * by byte before writing them, so that broken links reach the readers exactly as they would from
 * disk. The name file is opened first, then the misc file, and both are read through the shared
 * db. Marriages and comment pieces are linked chains, and much of the code checks that following
 * one ends even when its links loop or lead outside the file.
 */
#include "database/married_surname.hpp"
#include "database/misc_file.hpp"
#include "database_fixture.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace testing_support;
using database::DateValue;
namespace mm = database::misc_layout::marriage;
namespace mc = database::misc_layout::comment;

struct MiscFile : DatabaseFixture {
    // Chains start from a field of the individual's record, so the name file has to be open as
    // well as the misc file.
    void openBoth() {
        ASSERT_TRUE(openName());
        ASSERT_TRUE(database::openMiscFile(fileName(session::names::MiscFile), db).opened());
    }
    struct Visit {
        std::int16_t item;
        std::int16_t spouse;
        friend bool operator==(const Visit&, const Visit&) = default;
    };
    // Keeps the item number beside the spouse, so a test sees which record was visited and in what
    // order, not just who was married.
    std::vector<Visit> marriagesOf(std::int16_t id) {
        std::vector<Visit> visits;
        database::forEachMarriage(
            db, id, [&](std::int16_t item, const database::MarriageRecord&, std::int16_t spouse) {
                visits.push_back({item, spouse});
            });
        return visits;
    }
    std::vector<std::string> commentsFrom(std::int16_t first) {
        std::vector<std::string> pieces;
        database::forEachCommentPiece(
            db, first, [&](const platform::FixedText& text) { pieces.push_back(text.str()); });
        return pieces;
    }
};

TEST(SpouseAndNext, TheIndividualsSideIsFoundById) {
    database::MarriageRecord m;
    m.partner1Id = 3;
    m.partner1NextMarriage = 30;
    m.partner2Id = 4;
    m.partner2NextMarriage = 40;
    struct Case {
        std::int16_t individual, spouse, next;
    };
    // An ID found on neither side is treated as partner 2: for 9 the spouse is partner 1, which is
    // 3, and the next link is partner 2's, which is 40.
    for (const auto& c : {Case{3, 4, 30}, Case{4, 3, 40}, Case{9, 3, 40}}) {
        const auto [spouse, next] = database::spouseAndNext(m, c.individual);
        EXPECT_EQ(spouse, c.spouse) << c.individual;
        EXPECT_EQ(next, c.next) << c.individual;
    }
    m.partner2Id = 3; // damaged: the same individual on both sides counts as partner 1
    const auto [spouse, next] = database::spouseAndNext(m, 3);
    EXPECT_EQ(spouse, 3);
    EXPECT_EQ(next, 30);
}

// Amos married Ida, then Jane (Amos on side 2), then Kate; Jane married Bob afterwards.
struct Marriages : MiscFile {
    // Only builds and encodes the family; nothing is on disk until a test calls write, which lets
    // it alter a copy of the images first.
    Marriages() {
        amos = people.add("HOLT", "Amos", 'M');
        ida = people.add("ROSS", "Ida", 'F');
        jane = people.add("WREN", "Jane", 'F');
        kate = people.add("MOSS", "Kate", 'F');
        bob = people.add("TYE", "Bob", 'M');
        people.marry(amos, ida, {1950, 610});
        dbkit::Marriage second;
        second.partner1Id = jane;
        second.partner2Id = amos;
        second.date = {1960, 0};
        second.endDate = {1970, 0};
        second.place = "Ely";
        second.comments = {"met at the fair", "moved north"};
        people.marry(second);
        people.marry(amos, kate, {1975, 1});
        people.marry(jane, bob, {1980, 101});
        images = dbkit::encodeDatabase(people.family()).image.value();
    }
    // Marriages are numbered from 1 in the order they were added, while the images hold them from
    // index 0; the result is the record's item number in the misc file.
    std::int16_t item(int marriage) const {
        return images.marriages[static_cast<std::size_t>(marriage - 1)].marriage;
    }
    dbkit::FamilyBuilder people;
    dbkit::DatabaseImages images;
    std::int16_t amos, ida, jane, kate, bob;
};

TEST_F(Marriages, EachPartnersChainRunsLatestFirstOnItsOwnSide) {
    write(images);
    openBoth();
    using Visits = std::vector<Visit>;
    // Amos is partner 1 in marriages 3 and 1 but partner 2 in marriage 2, so the walk has to
    // choose the side again at each record. Taking partner 1's link throughout would leave his
    // chain for Jane's at marriage 2.
    EXPECT_EQ(marriagesOf(amos), (Visits{{item(3), kate}, {item(2), jane}, {item(1), ida}}));
    EXPECT_EQ(marriagesOf(jane), (Visits{{item(4), bob}, {item(2), amos}}));
    EXPECT_EQ(marriagesOf(ida), (Visits{{item(1), amos}}));
    EXPECT_EQ(marriagesOf(99), Visits{}); // no such individual
}

TEST_F(Marriages, MarriageFieldsPlacesAndCommentsReadBack) {
    write(images);
    openBoth();
    const auto m = database::readMarriage(db, item(2));
    EXPECT_EQ(m.partner1Id, jane);
    EXPECT_EQ(m.partner2Id, amos);
    EXPECT_EQ(m.marriageDate, (DateValue{1960, 0}));
    EXPECT_TRUE(m.hasEnded());
    EXPECT_FALSE(database::readMarriage(db, item(1)).hasEnded());
    EXPECT_EQ(database::readPlaces(db, m.placeRec).place1.trimmed(), "Ely");
    const auto pieces = commentsFrom(m.commentRec);
    ASSERT_EQ(pieces.size(), 2u);
    // A piece fills a field of 38 characters, padded with spaces: 15 of text and 23 of padding.
    EXPECT_EQ(pieces[0], "met at the fair" + std::string(23, ' '));
    EXPECT_EQ(pieces[1].substr(0, 11), "moved north");
}

TEST_F(MiscFile, PlacesOccupationAndASinglePieceCommentReadBack) {
    dbkit::Person p;
    p.surname = "HOLT";
    p.birthPlace = "Little Snoring by the Marsh"; // longer than the field
    p.deathPlace = "Ely";
    p.occupation = "Wheelwright";
    p.comments = {"one piece only, cut at thirty-eight characters"};
    dbkit::FamilyBuilder people;
    const auto id = people.add(p);
    write(people.family());
    openBoth();
    const auto r = database::readIndividual(db, id);
    const auto places = database::readPlaces(db, r.placesRec);
    // The place field holds 22 characters, so the cut falls just after the space that follows
    // "the". Comparing with str() rather than trimmed() keeps that space in the check.
    EXPECT_EQ(places.place1.str(), "Little Snoring by the ");
    EXPECT_EQ(places.place2.trimmed(), "Ely");
    EXPECT_EQ(database::readOccupation(db, r.occupationRec).occupation.trimmed(), "Wheelwright");
    EXPECT_EQ(commentsFrom(r.commentRec),
              std::vector<std::string>{"one piece only, cut at thirty-eight ch"});
}

// A looping chain ends at the first record it meets again, however large the file.
TEST_F(Marriages, DamagedChainsEndAtTheirFirstRecordMetAgain) {
    using Visits = std::vector<Visit>;
    const Visits amosMarriages{{item(3), kate}, {item(2), jane}, {item(1), ida}};
    struct Case {
        const char* what;
        std::int16_t item;
        std::int16_t link;
        Visits visits;
        long padTo = 0; // records the file is padded to
    };
    // Only partner 1's link is altered, which is the one Amos's walk follows in marriages 1 and 3.
    // With marriage 1 linked back to 3, the walk visits 3, 2, 1 and stops on meeting 3 again. A
    // link to 900 is not a loop: the empty record there is visited once with spouse 0, and its own
    // zero link ends the chain.
    const Case cases[] = {
        {"marriage loop", item(1), item(3), amosMarriages},
        {"loop into the middle", item(1), item(2), amosMarriages},
        {"marriage linked to itself", item(3), item(3), {{item(3), kate}}},
        {"marriage link past the end", item(3), 900, {{item(3), kate}, {900, 0}}},
        {"marriage linked to itself in a huge file", item(3), item(3), {{item(3), kate}}, 40000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto damaged = images;
        damaged.misc.setItemInt16(c.item, mm::Partner1NextMarriage, c.link);
        if (c.padTo > 0) {
            // Called only for its effect of growing the image to that many records. A walk bounded
            // by the file's size instead of by the records already met would repeat the
            // self-linked marriage thousands of times here.
            damaged.misc.record(c.padTo);
        }
        write(damaged);
        openBoth();
        EXPECT_EQ(marriagesOf(amos), c.visits);
        // The walk after it starts afresh.
        EXPECT_EQ(marriagesOf(amos), c.visits);
        files.closeAll();
    }
}

TEST_F(Marriages, DamagedCommentChainsEndAtTheirFirstPieceMetAgain) {
    const auto first = images.marriages[1].comments[0];
    const auto second = images.marriages[1].comments[1];
    struct Case {
        const char* what;
        std::int16_t link;
        std::size_t pieces;
    };
    // The second piece is the one altered, so both real pieces are read before the bad link is
    // followed. Either loop therefore gives two pieces, and a link to 900 adds a third from the
    // empty record.
    const Case cases[] = {
        {"loop back to the first piece", first, 2},
        {"piece linked to itself", second, 2},
        {"link past the end reads one empty piece", 900, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto damaged = images;
        damaged.misc.setItemInt16(second, mc::NextCommentRec, c.link);
        write(damaged);
        openBoth();
        const auto pieces = commentsFrom(first);
        ASSERT_EQ(pieces.size(), c.pieces);
        EXPECT_EQ(pieces[0], "met at the fair" + std::string(23, ' '));
        if (c.pieces == 3) {
            // A record outside the file reads as zero bytes, unlike a short written piece, which
            // is padded with spaces.
            EXPECT_EQ(pieces.back(), std::string(38, '\0'));
        }
        files.closeAll();
    }
}

TEST_F(Marriages, AWifeTakesTheSurnameOfHerLatestSpouseUnlessSheKeepsHerOwn) {
    const auto alone = people.add("LONE", "Una", 'F');
    const auto keeper = people.add("KEEP", "Vera", 'F');
    // Bit 0x80 marks someone who keeps their own surname, so Vera gets no surname from Amos
    // although she is married to him.
    people.person(keeper).nameFlags = 0x80;
    people.marry(amos, keeper);
    const auto widow = people.add("WIDOW", "Wilma", 'F');
    dbkit::Marriage unknownHusband;
    unknownHusband.partner1Id = widow;
    people.marry(unknownHusband);
    // Husbands' IDs that a damaged file may hold: negative, or past the individuals it counts.
    const auto negative = people.add("NEG", "Nell", 'F');
    const auto negativeMarriage = people.marry(negative, 0);
    const auto pastTheEnd = people.add("PAST", "Pia", 'F');
    const auto pastTheEndMarriage = people.marry(pastTheEnd, 0);
    // The family has grown since the fixture encoded it, so it is encoded again; the fixture's
    // images lack the people added above.
    auto damaged = dbkit::encodeDatabase(people.family()).image.value();
    const auto setHusband = [&](int marriage, std::int16_t husband) {
        damaged.misc.setItemInt16(
            damaged.marriages[static_cast<std::size_t>(marriage - 1)].marriage, mm::Partner2Id,
            husband);
    };
    // The wives are partner 1 in these marriages, so the husband is overwritten on side 2. Ten
    // individuals exist, which puts 40 past the end.
    setHusband(negativeMarriage, -4);
    setHusband(pastTheEndMarriage, 40);
    write(damaged);
    openBoth();
    struct Case {
        std::int16_t id;
        std::optional<std::string> surname;
    };
    // Jane shows that the latest marriage decides: she gets Bob's TYE, not HOLT from her earlier
    // marriage to Amos. The empty results cover a man, a woman never married, one who keeps her
    // name, and husbands who are unknown or cannot be looked up.
    const Case cases[] = {{jane, "TYE"},
                          {ida, "HOLT"},
                          {kate, "HOLT"},
                          {amos, std::nullopt},
                          {alone, std::nullopt},
                          {keeper, std::nullopt},
                          {widow, std::nullopt},
                          {negative, std::nullopt},
                          {pastTheEnd, std::nullopt}};
    for (const auto& c : cases) {
        const auto person = database::readIndividual(db, c.id);
        const auto surname = database::husbandsSurname(db, person, c.id);
        // Must be an ASSERT: once both sides agree on having a value, the expected surname can be
        // dereferenced below.
        ASSERT_EQ(surname.has_value(), c.surname.has_value()) << c.id;
        if (surname) {
            EXPECT_EQ(surname->trimmed(), *c.surname) << c.id;
        }
    }
}

} // namespace
