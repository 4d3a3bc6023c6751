/*
 * Prints the selected individuals as aligned columns or as tab-separated rows. listSelection walks
 * the mark table by ID and reads a person from the NAME file only when the mark is not zero.
 * yearText and markLetters turn the stored values into the text both layouts share.
 */
#include "selection_listing.hpp"

#include "database/name_file.hpp"
#include "displayed_name.hpp"
#include "platform/fixed_text.hpp"
#include "platform/text_helpers.hpp"
#include "selection/secondary_options.hpp"

namespace qdb {
namespace {

// A year of 0 stands for a date not recorded and gives an empty text, which leaves the column
// blank.
std::string yearText(database::DateValue date) {
    return date.year == 0 ? std::string() : std::to_string(date.year);
}

// "S", "A", "SAC": the mark word's bits as letters.
std::string markLetters(std::int16_t mark) {
    std::string letters = (mark & selection::mark::Selected) != 0 ? "S" : "";
    for (char letter = 'A'; letter <= 'E'; ++letter) {
        // The letters are tested apart from the Selected bit, so someone added only as a child
        // shows "A" without an "S".
        if ((mark & selection::SecondaryOptions::bitOf(letter)) != 0) {
            letters += letter;
        }
    }
    return letters;
}

} // namespace

void listSelection(std::ostream& out, database::Database& db,
                   const selection::SelectionState& selection, bool tsv) {
    if (tsv) {
        out << "id\tmark\tname\tborn\tdied\n";
    } else {
        out << "   ID  MARK    BORN  DIED  NAME\n";
    }
    for (int id = 1; id <= selection.individualCount; ++id) {
        const auto mark = selection.table[static_cast<std::size_t>(id)];
        // Any bit counts as being in the selection, so those added by a secondary option alone are
        // listed too.
        if (mark == 0) {
            continue;
        }
        const auto person = database::readIndividual(db, static_cast<std::int16_t>(id));
        const auto born = yearText(person.birthDate);
        const auto died = yearText(person.deathDate);
        if (tsv) {
            out << id << '\t' << markLetters(mark) << '\t' << displayedName(person) << '\t' << born
                << '\t' << died << '\n';
        } else {
            // The widths 5, 6, 4 and 4 with two blanks between them match the header line above;
            // change them together. Six places hold the longest mark, "SABCDE".
            out << platform::rightAligned(id, 5) << "  "
                << platform::FixedText(6, markLetters(mark)).str() << "  "
                << platform::FixedText(4, born).str() << "  " << platform::FixedText(4, died).str()
                << "  " << displayedName(person) << '\n';
        }
    }
}

} // namespace qdb
