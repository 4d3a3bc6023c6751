/*
 * Runs the import tool on a GEDCOM file and turns the database it writes back into text that a
 * test can compare. A test passes its text to TextImport, which writes it to a temporary directory
 * and gives the path to ImportedDatabase. That class runs the tool into a second temporary
 * directory and opens the NAME, MISC and ADDRESS files on one Database, from which individual,
 * describe and comment read. They may be called only when ok() is true; run holds the tool's
 * status and output either way.
 */
#pragma once

#include "database/address_file.hpp"
#include "database/index_file.hpp"
#include "database/misc_file.hpp"
#include "database/name_file.hpp"
#include "platform/code_page_437.hpp"
#include "support/file_text.hpp"
#include "support/temp_dir.hpp"
#include "tools/tool_fixture.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace gedcom_tests {

// A GEDCOM text of the given records between a header naming the character set and the
// trailer.
inline std::string gedcomText(const std::string& records, const std::string& charset = "UTF-8") {
    return "0 HEAD\n1 GEDC\n2 VERS 5.5.1\n1 CHAR " + charset + "\n" + records + "0 TRLR\n";
}

using testing_support::fileText;

inline std::filesystem::path testData(const std::string& name) {
    return std::filesystem::path(QUORVINE_TEST_DATA) / "gedcom" / name;
}

// Month and day are one number, month * 100 + day: 15 March is 315 and prints as "0315", and 0,
// for none, as "0000".
inline std::string dateText(const database::DateValue& date) {
    std::ostringstream out;
    out << date.year << '/';
    // A width applies to the next output alone, so it is set only after the year and the slash are
    // written.
    out.width(4);
    out.fill('0');
    out << date.monthDay;
    return out.str();
}

// A database written by `quorvine-db import` and read back through the program's readers.
class ImportedDatabase {
  public:
    // Imports the file at `gedcom` with the extra arguments; `ok()` tells whether it worked.
    explicit ImportedDatabase(const std::filesystem::path& gedcom,
                              std::vector<std::string> extra = {})
        : folder_(dir_ / "db"), db_(files_) {
        std::vector<std::string> args{"import", gedcom.string(), folder_.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        run = tool_tests::runTool(args);
        // After a failed import there may be no files to open; opened_ stays false.
        if (run.status != 0) {
            return;
        }
        auto name = [&](const char* file) {
            return platform::FixedText::of((folder_ / file).string());
        };
        opened_ = database::openNameFile(name("NAME.DAT"), db_) &&
                  database::openMiscFile(name("MISC.DAT"), db_) &&
                  database::openAddressFile(name("ADDRESS.DAT"), db_);
    }
    // Imports a GEDCOM text written for the test.
    static std::filesystem::path written(const testing_support::TempDir& dir,
                                         const std::string& text) {
        const auto path = dir / "test.ged";
        // Binary mode keeps line ends and UTF-16 bytes as they are. The stream is a temporary that
        // closes at the end of this statement, before the tool reads the file.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    bool ok() const { return run.status == 0 && opened_; }
    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path file(const std::string& name) const { return folder_ / name; }
    std::string log() const { return fileText(folder_ / "IMPORT.LOG"); }
    std::int16_t count() const { return db_.individualCount; }
    database::IndividualRecord individual(std::int16_t id) {
        return database::readIndividual(db_, id);
    }
    database::Database& db() { return db_; }

    // Everything the files say of one individual, on one line:
    // surname|given|sex|birth date and mark@place|death date and mark@place|father and mark,
    // mother and mark|children|spouse:date-end@place,...|occupation|comment|address|K when kept
    // her own name. Texts in UTF-8.
    std::string describe(std::int16_t id) {
        using database::Qualified;
        auto utf8 = [](std::string_view pc) { return platform::codePage437ToUtf8(pc); };
        const auto p = database::readIndividual(db_, id);
        std::string places[2];
        if (p.placesRec > 0) {
            const auto record = database::readPlaces(db_, p.placesRec);
            places[0] = utf8(record.place1.trimmed());
            places[1] = utf8(record.place2.trimmed());
        }
        std::string line = utf8(p.surname.trimmed()) + '|' + utf8(p.given.trimmed()) + '|' +
                           (p.sex == ' ' ? '-' : p.sex) + '|';
        // A blank means no mark and adds nothing, so the separator follows the date directly, as
        // in "1850/0315@".
        auto mark = [&](Qualified which) {
            const char c = database::qualifierMark(p.qualifierFlags, which);
            return c == ' ' ? std::string() : std::string(1, c);
        };
        line += dateText(p.birthDate) + mark(Qualified::Birth) + '@' + places[0] + '|';
        line += dateText(p.deathDate) + mark(Qualified::Death) + '@' + places[1] + '|';
        line += std::to_string(p.fatherId) + mark(Qualified::Father) + ',' +
                std::to_string(p.motherId) + mark(Qualified::Mother) + '|';
        std::string children;
        database::forEachChild(db_, id, [&](std::int16_t child, const auto&) {
            children += (children.empty() ? "" : ",") + std::to_string(child);
        });
        line += children + '|';
        std::string marriages;
        database::forEachMarriage(
            db_, id, [&](std::int16_t, const database::MarriageRecord& m, std::int16_t spouse) {
                std::string place;
                if (m.placeRec > 0) {
                    place = utf8(database::readPlaces(db_, m.placeRec).place1.trimmed());
                }
                std::string comment;
                // The pieces are joined untrimmed, since a blank at the end of one may part two
                // words; only the blanks after the last piece go. Inside this lambda the local
                // string hides the method comment().
                database::forEachCommentPiece(db_, m.commentRec, [&](const auto& text) {
                    comment += std::string(text.view());
                });
                comment.erase(comment.find_last_not_of(' ') + 1);
                marriages += (marriages.empty() ? "" : ";") + std::to_string(spouse) + ':' +
                             dateText(m.marriageDate) + '-' + dateText(m.endDate) + '@' + place +
                             (comment.empty() ? "" : "{" + utf8(comment) + "}");
            });
        line += marriages + '|';
        if (p.occupationRec > 0) {
            line += utf8(database::readOccupation(db_, p.occupationRec).occupation.trimmed());
        }
        line += '|' + comment(p.commentRec) + '|';
        if (p.addressRec > 0) {
            const auto a = database::readAddress(db_, p.addressRec);
            line += utf8(a.phone.trimmed()) + ';' + utf8(a.street1.trimmed()) + ';' +
                    utf8(a.street2.trimmed()) + ';' + utf8(a.city.trimmed()) + ';' +
                    utf8(a.state.trimmed()) + ';' + utf8(a.postalCode.trimmed()) + ';' +
                    utf8(a.country.trimmed()) + ';' + dateText(a.fromDate) + '-' +
                    dateText(a.toDate);
        }
        // The bar is written in both cases, so a line without K ends in an empty last field.
        return line + (p.keepsOwnSurname() ? "|K" : "|");
    }

    std::string comment(std::int16_t first) {
        std::string text;
        database::forEachCommentPiece(
            db_, first, [&](const auto& piece) { text += std::string(piece.view()); });
        // For a text that is empty or all blanks, find_last_not_of returns npos, and npos + 1
        // wraps to 0, so everything is erased.
        text.erase(text.find_last_not_of(' ') + 1);
        return platform::codePage437ToUtf8(text);
    }

    tool_tests::ToolRun run;

  private:
    // The order of these members matters: folder_ is made from dir_ and db_ from files_, and
    // members are built in the order declared and destroyed in reverse.
    testing_support::TempDir dir_;
    std::filesystem::path folder_;
    platform::FileHandles files_;
    database::Database db_;
    bool opened_ = false;
};

// Imports a GEDCOM text and reads it back.
struct TextImport {
    explicit TextImport(const std::string& text, std::vector<std::string> extra = {})
        : imported(ImportedDatabase::written(dir, text), std::move(extra)) {}
    // Has to stay before imported, whose initializer already writes test.ged into this directory.
    testing_support::TempDir dir;
    ImportedDatabase imported;
};

} // namespace gedcom_tests
