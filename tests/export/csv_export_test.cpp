// The CSV export read back with Python's csv module and held against the NAME file.
#include "database/name_file.hpp"
#include "export/export_fixture.hpp"
#include "platform/code_page_437.hpp"

#include <cstdio>
#include <gtest/gtest.h>

namespace {

using export_tests::ExportDatabase;
using Row = std::vector<std::string>;

// Turns two hex digits into one byte, so "4f6b" becomes "Ok". A single digit left over at the end
// is ignored.
std::string fromHex(const std::string& hex) {
    std::string text;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        text += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    }
    return text;
}

// The rows as Python's csv module reads them, strictly; empty when it refuses the file.
std::vector<Row> readWithPython(const std::filesystem::path& file) {
    // Fields are printed as hex, so that blanks, commas or line breaks inside them cannot be
    // mistaken for the blank between fields or the end of a row. An empty field is printed as "-",
    // because it would otherwise vanish when the line is split at blanks. The empty newline
    // setting leaves the line ends to the csv module.
    const std::string command =
        "python3 -c \"import csv,sys\n"
        "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
        "    for row in csv.reader(f, strict=True):\n"
        "        print(' '.join(field.encode().hex() or '-' for field in row))\" '" +
        file.string() + "'";
    std::vector<Row> rows;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return rows;
    }
    // Gathered whole before it is split, as a row may lie across two reads of the buffer.
    std::string output;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        output.append(buffer, n);
    }
    // Python exits with a nonzero status on an uncaught error, such as a strict parsing failure.
    // Rows printed before the error are dropped, so a partly read file does not pass as a shorter
    // one.
    if (pclose(pipe) != 0) {
        return {};
    }
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        Row row;
        std::istringstream fields(line);
        for (std::string field; fields >> field;) {
            row.push_back(field == "-" ? "" : fromHex(field));
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(CsvExport, ReadsBackWithPythonsCsvModuleAsTheNameFileHoldsIt) {
    ExportDatabase db;
    const auto file = db.dir / "people.csv";
    const auto run = db.exportAs("csv", {"-o", file.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto bytes = testing_support::fileText(file);
    // One line for the header and one for each person. The equal count of LF alone in the next
    // check shows that each LF belongs to a CRLF.
    EXPECT_EQ(export_tests::count(bytes, "\r\n"), db.family.people.size() + 1);
    EXPECT_EQ(export_tests::count(bytes, "\n"), db.family.people.size() + 1) << "a bare LF";

    const auto rows = readWithPython(file);
    // Must hold before the fixed indexes below are used.
    ASSERT_EQ(rows.size(), db.family.people.size() + 1);
    const Row header = {"id",
                        "mark",
                        "surname",
                        "given names",
                        "sex",
                        "birth date",
                        "birth sortable",
                        "birth place",
                        "death date",
                        "death sortable",
                        "death place",
                        "father id",
                        "mother id",
                        "spouse id",
                        "marriage date",
                        "marriage sortable",
                        "marriage place",
                        "children",
                        "occupation",
                        "address",
                        "phone",
                        "relationship"};
    EXPECT_EQ(rows[0], header);

    platform::FileHandles handles;
    database::Database read(handles);
    // The expected values are read from the stored file by the database's own reader, not taken
    // from the family it was built from.
    ASSERT_TRUE(
        database::openNameFile(platform::FixedText::of((db.dir / "NAME.DAT").string()), read));
    // Row 0 is the header, so row i must be the person with ID i, in order and without gaps.
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const auto& row = rows[i];
        ASSERT_EQ(row.size(), header.size());
        const auto id = static_cast<std::int16_t>(i);
        const auto record = database::readIndividual(read, id);
        auto utf8 = [](std::string_view pc) {
            // Drops the blanks that pad a field. If the text is all blanks the search gives npos,
            // and adding 1 wraps it to 0, which leaves an empty text.
            return platform::codePage437ToUtf8(pc.substr(0, pc.find_last_not_of(' ') + 1));
        };
        SCOPED_TRACE(row[0]);
        EXPECT_EQ(row[0], std::to_string(id));
        EXPECT_EQ(row[1], "selected");
        // A text that would start a formula carries the apostrophe spreadsheets hide.
        const auto surname = utf8(record.surname.view());
        EXPECT_EQ(row[2], (surname.starts_with("=") ? "'" : "") + surname);
        EXPECT_EQ(row[3], utf8(record.given.view()));
        EXPECT_EQ(row[4], std::string(1, record.sex));
        // A parent ID of zero or below is exported as an empty field, not as a number.
        EXPECT_EQ(row[11], record.fatherId > 0 ? std::to_string(record.fatherId) : "");
        EXPECT_EQ(row[12], record.motherId > 0 ? std::to_string(record.motherId) : "");
    }
    // The dates twice, the marks, places, the latest marriage and children.
    EXPECT_EQ((Row{rows[1][5], rows[1][6], rows[1][7], rows[1][8], rows[1][9]}),
              (Row{"15 Mar 1850?", "1850-03-15", "Bristol, England", "??? 1920", "1920"}));
    // The file holds code page 437 and the export UTF-8, so the umlaut shows that the text was
    // converted.
    EXPECT_EQ(rows[2][2], "Müller & Co.");
    EXPECT_EQ(rows[2][3], "Anna, Maria");
    EXPECT_EQ(rows[2][8], "Dec 1930");
    // The sortable form stops where the date does: without a day it is year and month only.
    EXPECT_EQ(rows[2][9], "1930-12");
    // The latest marriage, the number of children and the occupation; "Smith, black" comes back as
    // one field in spite of its comma.
    EXPECT_EQ((Row{rows[1][13], rows[1][14], rows[1][15], rows[1][16], rows[1][17], rows[1][18]}),
              (Row{"2", "1 Jun 1874", "1874-06-01", "Cork, Ireland", "1", "Smith, black"}));
    EXPECT_EQ(rows[4][19], "1 Park Row, Leeds");
    EXPECT_EQ(rows[4][20], "0113 496 0000");
    // No relationship work file: no root, no words.
    EXPECT_EQ(rows[4][21], "");
}

} // namespace
