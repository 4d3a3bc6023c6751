#pragma once

#include "database/database.hpp"
#include "database/name_file.hpp"
#include "dbkit/database_writer.hpp"
#include "platform/file_handles.hpp"
#include "screens/files/show_open_result.hpp"
#include "session/session_block.hpp"
#include "support/console_fixture.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace testing_support {

// Answers every wait with one key and remembers what the status line showed at that moment,
// so a message that is cleared after its key can still be checked.
class StatusSnapshotKeys final : public platform::KeySource {
  public:
    StatusSnapshotKeys(const platform::ScreenBuffer& screen, platform::Key answer)
        : screen_(screen), answer_(answer) {}
    std::optional<platform::Key> poll() override { return std::nullopt; }
    platform::Key wait() override {
        auto text = screen_.text(25, 1, 78);
        text.erase(text.find_last_not_of(' ') + 1);
        shown.push_back(text);
        attributes.push_back(screen_.attributeAt(25, 78));
        return answer_;
    }
    std::vector<std::string> shown;
    std::vector<std::uint8_t> attributes;

  private:
    const platform::ScreenBuffer& screen_;
    platform::Key answer_;
};

// The first `visits` steps of a walk that goes round `cycle` for ever.
template <typename Visit>
std::vector<Visit> aroundTheLoop(const std::vector<Visit>& cycle, std::size_t visits) {
    std::vector<Visit> all;
    for (std::size_t i = 0; i < visits; ++i) {
        all.push_back(cycle[i % cycle.size()]);
    }
    return all;
}

// A status-line message as it stands on row 25 from its column.
inline std::string atColumn(int column, const std::string& message) {
    return std::string(static_cast<std::size_t>(column - 1), ' ') + message;
}

// A console, a working folder for the database files and an unopened database, named by the
// default session block's file names.
struct DatabaseFixture : ::testing::Test {
    DatabaseFixture() : here(folder.path()), db(files) {}

    const platform::FixedText& fileName(int entry) const { return ui.block.fileNames[entry]; }

    void write(const dbkit::Family& family, const dbkit::WriteOptions& options = {}) {
        ASSERT_TRUE(dbkit::writeDatabase(folder.path(), family, options));
    }
    void write(const dbkit::DatabaseImages& images) {
        ASSERT_TRUE(dbkit::writeImages(folder.path(), images));
    }
    // Opens the NAME file as a command does, showing a failure.
    bool openName() {
        return database::showOpenResult(
            ui.console, database::openNameFile(fileName(session::names::NameFile), db));
    }
    // Makes another colour current, so a message in colour element 1 shows that the open chose
    // it.
    void useOtherColours() { ui.screen.setAttribute(ui.attribute(session::element::Heading)); }
    std::uint8_t statusAttribute(int column) const { return ui.screen.attributeAt(25, column); }

    ConsoleFixture ui;
    TempDir folder;
    WorkingDirectory here;
    platform::FileHandles files;
    database::Database db;
};

} // namespace testing_support
