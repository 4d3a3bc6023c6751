#pragma once

#include "dbkit/demo_database.hpp"
#include "support/file_text.hpp"
#include "tool_fixture.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

#ifndef QUORVINE_TEST_DATA
#error "the tests need QUORVINE_TEST_DATA"
#endif

namespace tool_tests {

// The trees the command line is held against the screens on: the demo database, and a GEDCOM
// file of real families through the import.
enum class Tree { Demo, Kennedy };

inline const char* nameOf(Tree tree) {
    return tree == Tree::Demo ? "demo" : "kennedy";
}

// The tree's database files, SESSION.BLK with them, written into `folder`, made when missing. An
// import puts a new folder in the place of its own, so it is made elsewhere and its files copied,
// for a program that works in `folder` to find them.
inline void writeTree(Tree tree, const std::filesystem::path& folder) {
    if (tree == Tree::Demo) {
        std::string error;
        ASSERT_TRUE(dbkit::writeDemoDatabase(folder, error)) << error;
        return;
    }
    const auto gedcom = std::filesystem::path(QUORVINE_TEST_DATA) / "gedcom" / "kennedy.ged";
    testing_support::TempDir scratch;
    const auto imported = scratch / "db";
    const auto run = runTool({"import", gedcom.string(), imported.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    std::filesystem::create_directories(folder);
    for (const auto& file : std::filesystem::directory_iterator(imported)) {
        std::filesystem::copy_file(file.path(), folder / file.path().filename());
    }
}

using testing_support::fileText;

} // namespace tool_tests
