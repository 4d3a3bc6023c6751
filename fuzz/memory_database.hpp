#pragma once

#include "database/database.hpp"
#include "platform/bytes.hpp"
#include "platform/file_handles.hpp"
#include "platform/fixed_text.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fuzzing {

// An input for a companion file's reader holds a NAME file and the companion: its first byte
// says how many bytes of NAME file follow (in quarter records), the rest is the companion.
struct CompanionInput {
    platform::ByteSpan name;
    platform::ByteSpan companion;

    static constexpr std::size_t NameBytesPerStep = 25;

    static CompanionInput split(platform::ByteSpan all);
};

// A database whose files are the input's bytes, opened in memory through the handles the
// program uses: nothing is written and no name is looked up, so an input costs no system call.
// The readers are the program's own, from their opens on.
class MemoryDatabase {
  public:
    MemoryDatabase() : db(files) {}
    MemoryDatabase(const MemoryDatabase&) = delete;
    MemoryDatabase& operator=(const MemoryDatabase&) = delete;

    // Opens `bytes` as the NAME file; true when the open accepted it.
    bool openName(platform::ByteSpan bytes);
    // Opens the NAME part of the input, then puts its companion in `handle`, with the NAME
    // file's stamp laid over its own at `stampOffset` so that the fuzzer reaches the reading
    // behind the stamp check. False when the NAME file did not open.
    bool openWithCompanion(platform::ByteSpan input, platform::RecordFile& handle,
                           std::size_t stampOffset);

    // The stored name every open is given; it is never looked up.
    static platform::FixedText storedName() { return platform::FixedText::of("MEMORY.DAT"); }

    platform::FileHandles files;
    database::Database db;

  private:
    std::vector<std::uint8_t> companion_;
};

// Everything the program reads about the first individuals: their children, marriages,
// spouses, comments, places, occupation, residence and married surname. The first few suffice:
// each reads the same way, and their links reach the others.
void walkIndividuals(database::Database& db);

} // namespace fuzzing
