/*
 * Drives the F4 options editor with scripted keys and checks the screen, the session block and the
 * option file. A test builds a ProgramFixture, queues keys, runs the program to the end of them
 * and looks at what is left. Edits go from the panel's fields to a working copy when a page is
 * left; F1, a save or a load commits to the block, and Escape drops the rest. The last test covers
 * start-up, where a valid file supplies the options unless the block already holds some.
 */
#include "dbkit/session_defaults.hpp"
#include "layouts/report_options_layouts.hpp"
#include "options/option_file.hpp"
#include "options/report_options.hpp"
#include "support/file_text.hpp"
#include "support/program_fixture.hpp"
#include "support/read_only_folder.hpp"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace {

namespace scan = platform::scan;
using testing_support::ProgramFixture;
using Values = std::vector<std::string>;

// The defaults as the option file and the block hold them, with a page width of 80.
const std::string DefaultBytes("YNNNNYYYYYNNYASA\x23YYN\x0F"
                               "1YN\x01\x00\x50\x00\x08\x00"
                               "2113",
                               34);

// An option file as its layout gives it: the signature, the version byte, 25 bytes never read,
// then the option string.
std::string optionFileBytes(const std::string& options, char version = 0) {
    // 8 + 1 + 25 + 34 bytes make the file's 68.
    return "QUORVINE" + std::string(1, version) + std::string(25, ' ') + options;
}

// The temporary stream is closed at the end of the statement, so the bytes are in the file before
// the program looks for it. Binary mode keeps them from being translated.
void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

using testing_support::fileText;

// The values the panel shows in the fields of page `page`, top to bottom.
Values shownValues(const ProgramFixture& f, int page) {
    Values values;
    for (const auto& item : layouts::optionPage(page).layout) {
        // Items without a name are not fields. A field is read at its layout width, so padding
        // such as in "   1" is part of the value.
        if (!item.name.empty()) {
            values.push_back(f.text(item.row, item.col, static_cast<int>(item.text.size())));
        }
    }
    return values;
}

std::string heading(const ProgramFixture& f) {
    auto text = f.text(13, 42, 37);
    // On a blank row the first erase clears the text, and npos + 1 wraps to 0 in the second, so
    // the result is empty instead of an exception.
    text.erase(0, text.find_first_not_of(' '));
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// These are the committed options, as opposed to options.workingOptions, which holds the edits in
// progress. The reference must not outlive the fixture.
const platform::FixedText& storedOptions(const ProgramFixture& f) {
    return f.program->block.programSettings[session::ReportOptionsEntry];
}

std::filesystem::path optionFile(const ProgramFixture& f) {
    return f.folder / "QUORVINE.OPT";
}

std::vector<std::string> rows(const ProgramFixture& f) {
    std::vector<std::string> all;
    for (int row = 1; row <= 25; ++row) {
        all.push_back(f.row(row));
    }
    return all;
}

// Each test scripts the keys up to the moment it looks at, and a program that waits for a key
// past its script stops there, so a look in the middle of F4 needs a program of its own.
using Keys = std::function<void(testing_support::ScriptedKeys&)>;

TEST(OptionsEditor, AFreshStartWithoutAnOptionFileShowsTheDefaultsOnEveryPage) {
    auto block = dbkit::defaultSessionBlock();
    // The default page width is 80; a forms width of 132 in the printer settings must take its
    // place on page 4 when there is no option file.
    block.setPrinterByte(session::printer_byte::FormsWidth, 132);
    const struct {
        const char* heading;
        Values values;
    } pages[] = {
        {"Information to LIST", {"Y", "N", "N", "N", "N", "Y", "Y", "Y", "Y"}},
        {"Information to LIST (Cont)", {"Y", "N", "N", "Y", "A", "S", "A"}},
        {"Other Options", {"35", "Y", "Y", "N", "15", "1", "Y", "N", "   1"}},
        {"Page Format Options", {"132", " 8", " 0", "2", "1", "1", "3"}},
    };
    for (int page = 1; page <= 4; ++page) {
        ProgramFixture f(block);
        f.keys.scan(scan::F4);
        for (int i = 1; i < page; ++i) {
            f.keys.scan(scan::PgDn);
        }
        f.run();
        EXPECT_EQ(f.program->options.optionPage, page);
        EXPECT_EQ(heading(f), pages[page - 1].heading);
        EXPECT_EQ(shownValues(f, page), pages[page - 1].values) << "page " << page;
        EXPECT_EQ(f.status(), "");
        EXPECT_EQ(f.tone.count(), 0u);
    }
}

TEST(OptionsEditor, PageUpAndDownWrapRoundTheFourPages) {
    const struct {
        Keys keys;
        int page;
        const char* heading;
    } cases[] = {
        {[](auto& k) { k.scan(scan::PgUp); }, 4, "Page Format Options"},
        {[](auto& k) { k.scan(scan::PgUp).scan(scan::PgDn); }, 1, "Information to LIST"},
        {[](auto& k) { k.scan(scan::PgUp).scan(scan::PgUp); }, 3, "Other Options"},
    };
    for (const auto& c : cases) {
        ProgramFixture f;
        f.keys.scan(scan::F4);
        c.keys(f.keys);
        f.run();
        EXPECT_EQ(f.program->options.optionPage, c.page);
        EXPECT_EQ(heading(f), c.heading);
        EXPECT_EQ(f.tone.count(), 0u);
    }
}

// While F4 runs the panel's frame is the active one; leaving gives the main screen back as it
// was, page 1 included, whichever page was shown last.
TEST(OptionsEditor, LeavingShowsPageOneAndTheMainScreenFramesAgain) {
    // Text and element of all 2000 cells, taken from a program that never opened F4, to compare
    // with the screen after leaving it.
    std::vector<std::string> before;
    std::vector<int> elementsBefore;
    {
        ProgramFixture f;
        f.run();
        before = rows(f);
        for (int row = 1; row <= 25; ++row) {
            for (int column = 1; column <= 80; ++column) {
                elementsBefore.push_back(f.elementAt(row, column));
            }
        }
    }
    {
        // Shows that F4 does change the frames, without which the comparison below would prove
        // little.
        ProgramFixture f;
        f.keys.scan(scan::F4).scan(scan::PgDn).scan(scan::PgDn);
        f.run();
        EXPECT_EQ(f.elementAt(1, 1), session::element::FrameIdle);
        EXPECT_EQ(f.elementAt(24, 2), session::element::FrameIdle);
        EXPECT_EQ(f.elementAt(12, 41), session::element::FrameActive);
        EXPECT_EQ(f.elementAt(24, 79), session::element::FrameActive);
    }
    // Character 27 is Escape. Both ways out are tried from page 3, so finding page 1 afterwards
    // shows that the page was reset.
    for (const auto leave : {platform::Key::character(27), platform::Key::scanCode(scan::F1)}) {
        ProgramFixture f;
        f.keys.scan(scan::F4).scan(scan::PgDn).scan(scan::PgDn).press(leave);
        f.run();
        EXPECT_EQ(f.program->options.optionPage, 1);
        EXPECT_EQ(rows(f), before);
        std::vector<int> elements;
        for (int row = 1; row <= 25; ++row) {
            for (int column = 1; column <= 80; ++column) {
                elements.push_back(f.elementAt(row, column));
            }
        }
        EXPECT_EQ(elements, elementsBefore);
    }
}

TEST(OptionsEditor, EscapeDropsTheEditsAndF1KeepsThem) {
    {
        ProgramFixture f;
        // Stored into the working copy by PgUp, then dropped.
        f.keys.scan(scan::F4).scan(scan::PgDn).scan(scan::PgDn).type("40").scan(scan::PgUp);
        f.keys.escape().scan(scan::F4).scan(scan::PgDn).scan(scan::PgDn);
        f.run();
        EXPECT_EQ(storedOptions(f).str(), DefaultBytes);
        EXPECT_EQ(shownValues(f, 3)[0], "35");
    }
    ProgramFixture f;
    f.keys.scan(scan::F4).scan(scan::PgDn).scan(scan::PgDn).type("40").scan(scan::F1);
    f.keys.scan(scan::F4).scan(scan::PgUp).scan(scan::PgUp);
    f.run();
    auto expected = DefaultBytes;
    // The byte takes the number 40 itself, not the characters "40".
    expected[16] = 40;
    EXPECT_EQ(storedOptions(f).str(), expected);
    // The next F4 starts from the committed options; only F2 writes the file.
    EXPECT_EQ(shownValues(f, 3)[0], "40");
    EXPECT_FALSE(std::filesystem::exists(optionFile(f)));
}

TEST(OptionsEditor, EditsOnEveryPageStoreTheirKindAndOtherKeysSoundTheTone) {
    ProgramFixture f;
    f.keys.scan(scan::F4).type("X").scan(scan::F3); // refused: stored, then the tone
    f.keys.scan(scan::PgDn).type("N").scan(scan::PgDn).type("-5");
    // End goes to the last field, FPG, four columns wide. On page 4 " 96" fills the three columns
    // of PW, so the cursor moves on and "12" lands in the next field, byte 28.
    f.keys.scan(scan::End).type(" 120").scan(scan::PgDn).type(" 96").type("12");
    f.keys.scan(scan::F1);
    f.run();
    // F3 accounts for the one tone; typing "X" and "-5" adds none.
    EXPECT_EQ(f.tone.count(), 1u);
    const auto& stored = storedOptions(f);
    EXPECT_EQ(stored[0], 'X');
    EXPECT_EQ(stored[9], 'N');
    EXPECT_EQ(stored[16], 0); // a negative width is held as 0
    EXPECT_EQ(stored.str().substr(24, 4), std::string("\x78\x00\x60\x00", 4)); // 120 and 96
    EXPECT_EQ(stored[28], 12);
    const auto decoded = options::decodeReportOptions(stored);
    EXPECT_FALSE(decoded.PRID); // "X" is stored as typed and read as off
    EXPECT_EQ(decoded.FPG, 120);
    EXPECT_EQ(decoded.PW, 96);
    EXPECT_EQ(f.text(14, 46, 1), "X");
}

// A byte of 255 shows as "25" in its two places; accepting the page as shown keeps 255.
TEST(OptionsEditor, ANumberCutToItsFieldKeepsItsValueUnlessEdited) {
    auto block = dbkit::defaultSessionBlock();
    auto options = DefaultBytes;
    options[16] = static_cast<char>(255);
    options[20] = static_cast<char>(255);
    block.programSettings[session::ReportOptionsEntry] = platform::FixedText::of(options);
    for (const bool leave : {false, true}) {
        ProgramFixture f(block);
        // Going on to page 4 and back accepts page 3 once without edits, the step at which a value
        // read back from the screen would turn 255 into 25.
        f.keys.scan(scan::F4).scan(scan::PgDn).scan(scan::PgDn).scan(scan::PgDn).scan(scan::PgUp);
        if (leave) {
            f.keys.type("\t\t\t\t30").scan(scan::F1); // OFW is the fourth field on
        }
        f.run();
        if (!leave) {
            EXPECT_EQ(shownValues(f, 3)[0], "25");
            EXPECT_EQ(shownValues(f, 3)[4], "25");
            continue;
        }
        // char may be signed, and 255 would then compare as -1, hence the casts. Byte 16 was not
        // edited and keeps 255, while byte 20 takes the typed 30.
        EXPECT_EQ(static_cast<std::uint8_t>(storedOptions(f)[16]), 255);
        EXPECT_EQ(static_cast<std::uint8_t>(storedOptions(f)[20]), 30);
    }
}

TEST(OptionsEditor, ASaveThroughF2CommitsAtOnceAndWritesTheFileOfTheLayout) {
    auto expected = DefaultBytes;
    expected[0] = 'N';
    {
        // F2 opens the prompt and 1 saves. The keys end there, still inside F4, so the block shows
        // that the commit comes with the save and not on leaving.
        ProgramFixture f;
        f.keys.scan(scan::F4).type("N").scan(scan::F2).type("1");
        f.run();
        EXPECT_EQ(f.status(), "");
        EXPECT_EQ(storedOptions(f).str(), expected);
        // 68 bytes, FPG and PW low byte first.
        EXPECT_EQ(fileText(optionFile(f)), optionFileBytes(expected));
    }
    ProgramFixture f;
    f.keys.scan(scan::F4).type("N").scan(scan::F2).type("1").escape();
    f.run();
    EXPECT_EQ(storedOptions(f).str(), expected); // Escape no longer undoes a save
    EXPECT_EQ(f.text(14, 46, 1), "N");

    // Saved twice: one valid file and nothing beside it.
    f.keys.scan(scan::F4).type("Y").scan(scan::F2).type("1").scan(scan::F2).type("1").escape();
    // runMenu goes on with the same program and the newly queued keys, so these saves replace an
    // existing file.
    f.runMenu();
    expected[0] = 'Y';
    EXPECT_EQ(fileText(optionFile(f)), optionFileBytes(expected));
    // A temporary file left behind by a save would show up in this count.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(f.folder.path())) {
        EXPECT_EQ(entry.path().filename(), "QUORVINE.OPT");
        ++files;
    }
    EXPECT_EQ(files, 1);
}

// The load must undo an edit on page 1 and one on page 2, the page being shown, and bring block
// and working copy to the same state: the file's N in byte 0 and Y in byte 9.
TEST(OptionsEditor, ALoadThroughF2BringsTheSavedOptionsBackAndCommitsThem) {
    ProgramFixture f;
    f.keys.scan(scan::F4).type("N").scan(scan::F2).type("1");             // saved with N
    f.keys.type("Y").scan(scan::PgDn).type("N").scan(scan::F2).type("2"); // loaded over Y, N
    f.run();
    EXPECT_EQ(f.text(14, 46, 1), "Y"); // page 2 shows the file's PNCH again
    EXPECT_EQ(f.status(), "");
    auto expected = DefaultBytes;
    expected[0] = 'N';
    EXPECT_EQ(storedOptions(f).str(), expected);
    EXPECT_EQ(f.program->options.workingOptions.str(), expected);
}

TEST(OptionsEditor, TheFilePromptAsksAgainAfterAnyOtherKeyWithoutATone) {
    {
        ProgramFixture f;
        f.keys.scan(scan::F4).scan(scan::F2).type("x").scan(scan::F5).type("3");
        f.run();
        // The prompt is still there after x, F5 and 3, and left() at 0 proves that all three keys
        // were taken.
        EXPECT_EQ(f.status(), std::string(26, ' ') + "Select    1) Save   2) Load");
        EXPECT_EQ(f.elementAt(25, 27), session::element::Normal);
        EXPECT_EQ(f.tone.count(), 0u);
        EXPECT_EQ(f.keys.left(), 0u);
    }
    ProgramFixture f;
    // Escape closes the prompt and not the editor, so the N typed next reaches page 1 and F1
    // commits it.
    f.keys.scan(scan::F4).scan(scan::F2).escape().type("N").scan(scan::F1);
    f.run();
    EXPECT_EQ(f.status(), "");
    EXPECT_EQ(storedOptions(f)[0], 'N'); // back in the editor after Escape
    EXPECT_FALSE(std::filesystem::exists(optionFile(f)));
}

TEST(OptionsEditor, LoadingAnInvalidOrMissingFileSaysSoAndChangesNothing) {
    const auto good = optionFileBytes(std::string(34, 'N'));
    // Each file breaks one condition: the version, the signature or the length, 67 bytes instead
    // of 68. A missing file gets the same message as an invalid one.
    const struct {
        const char* what;
        std::string bytes; // empty: no file
    } cases[] = {
        {"no file", ""},
        {"version byte 1", optionFileBytes(std::string(34, 'N'), 1)},
        {"another signature", "QUORVINA" + good.substr(8)},
        {"cut short", good.substr(0, 67)},
    };
    for (const auto& c : cases) {
        // Looking once at the message and once after the blank that answers it shows that the
        // prompt returns and that no second tone sounds.
        for (const bool acknowledged : {false, true}) {
            ProgramFixture f;
            if (!c.bytes.empty()) {
                writeFile(optionFile(f), c.bytes);
            }
            f.keys.scan(scan::F4).scan(scan::F2).type("2");
            if (acknowledged) {
                f.keys.type(" ");
            }
            f.run();
            EXPECT_EQ(f.tone.count(), 1u) << c.what;
            EXPECT_EQ(f.status(),
                      acknowledged ? std::string(26, ' ') + "Select    1) Save   2) Load"
                                   : std::string(22, ' ') + "Invalid Option File QUORVINE.OPT...")
                << c.what;
            EXPECT_EQ(storedOptions(f).str(), DefaultBytes) << c.what;
            EXPECT_EQ(f.program->options.workingOptions.str(), DefaultBytes) << c.what;
        }
    }
}

TEST(OptionsEditor, AFolderThatRefusesTheSaveKeepsTheOldFileWhole) {
    const auto old = optionFileBytes(std::string(34, 'N'));
    for (const bool acknowledged : {false, true}) {
        ProgramFixture f;
        writeFile(optionFile(f), old);
        // The program starts while the folder is still writable. The old file is valid, so its
        // all-N options become the committed ones, which the refused save must leave alone.
        f.start();
        {
            testing_support::ReadOnlyFolder readOnly(f.folder.path());
            f.keys.scan(scan::F4).type("Y").scan(scan::F2).type("1");
            if (acknowledged) {
                f.keys.type(" ");
            }
            f.runMenu();
        }
        EXPECT_EQ(f.tone.count(), 1u);
        EXPECT_EQ(f.status(), acknowledged
                                  ? std::string(26, ' ') + "Select    1) Save   2) Load"
                                  : std::string(24, ' ') + "Unable to Open QUORVINE.OPT...");
        EXPECT_EQ(fileText(optionFile(f)), old);
        EXPECT_EQ(storedOptions(f).str(), std::string(34, 'N')); // not committed
    }
}

TEST(OptionsEditor, AFileThatCannotBeReadSaysItCannotBeOpened) {
    ProgramFixture f;
    // A folder under the file's name exists but cannot be read as a file, which gives the message
    // about opening; a missing file is called invalid instead.
    std::filesystem::create_directory(optionFile(f));
    f.keys.scan(scan::F4).scan(scan::F2).type("2");
    f.run();
    EXPECT_EQ(f.status(), std::string(24, ' ') + "Unable to Open QUORVINE.OPT...");
    EXPECT_EQ(f.tone.count(), 1u);
}

TEST(OptionsStartUp, AValidFileIsTakenSilentlyUnlessOptionsWereHandedOver) {
    auto options = DefaultBytes;
    options[0] = 'N';
    options[26] = 100;
    {
        ProgramFixture f;
        writeFile(optionFile(f), optionFileBytes(options));
        f.start();
        EXPECT_EQ(storedOptions(f).str(), options);
        // Page 1 is on the main screen without F4, so the file's N shows at once, before a key is
        // asked for.
        EXPECT_EQ(f.text(14, 46, 1), "N");
        EXPECT_EQ(f.status(), "");
        EXPECT_EQ(f.keys.waits(), 0);
    }
    {
        // Found whatever the case of its name, as the data files are.
        ProgramFixture f;
        writeFile(f.folder / "quorvine.opt", optionFileBytes(options));
        f.start();
        EXPECT_EQ(storedOptions(f).str(), options);
    }
    {
        ProgramFixture f;
        // The version byte that makes a load through F2 report an error is passed over in silence
        // here, and the defaults stay.
        writeFile(optionFile(f), optionFileBytes(options, 1));
        f.start();
        EXPECT_EQ(storedOptions(f).str(), DefaultBytes);
        EXPECT_EQ(f.status(), "");
        EXPECT_EQ(f.tone.count(), 0u);
    }
    {
        // A filled entry in the block counts as options handed over, and these win over a valid
        // file.
        auto block = dbkit::defaultSessionBlock();
        block.programSettings[session::ReportOptionsEntry] =
            platform::FixedText::of(std::string(34, 'Y'));
        ProgramFixture f(block);
        writeFile(optionFile(f), optionFileBytes(options));
        f.start();
        EXPECT_EQ(storedOptions(f).str(), std::string(34, 'Y'));
    }
}

} // namespace
