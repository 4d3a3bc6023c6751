/*
 * Turns a session block into bytes and back, and moves those bytes to and from disk. Encoder
 * appends to one growing vector, while Decoder moves a read position through the bytes it was
 * given. Both must take the members in the same order, since the format carries no names or tags
 * to tell them apart. Decoding ends at the first failure, whose text goes out through the error
 * parameter, and a partly filled block is not returned.
 */
#include "session/session_block_file.hpp"

#include "platform/bytes.hpp"
#include "platform/regular_file.hpp"
#include "platform/safe_save.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace session {
namespace {

// Far above anything a suite program builds; guards against a damaged file asking for
// gigabytes.
constexpr int MaxArrayEntries = 4096;

class Encoder {
  public:
    void word(std::int16_t value) {
        // Made unsigned so that the shift brings in zeros: -2 becomes 0xFFFE and is stored as the
        // bytes FE and FF.
        const auto w = static_cast<std::uint16_t>(value);
        bytes.push_back(static_cast<std::uint8_t>(w & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(w >> 8));
    }
    void text(const platform::FixedText& t) {
        word(static_cast<std::int16_t>(t.width()));
        bytes.insert(bytes.end(), t.str().begin(), t.str().end());
    }
    void words(const Int16Array& a) {
        word(a.lower);
        // An empty array has its upper bound one below the lower, for example 0 and -1, and the
        // decoder gets a count of 0 from that.
        word(static_cast<std::int16_t>(a.upper()));
        for (auto v : a.entries) {
            word(v);
        }
    }
    void texts(const TextArray& a) {
        word(a.lower);
        word(static_cast<std::int16_t>(a.upper()));
        for (const auto& t : a.entries) {
            text(t);
        }
    }
    std::vector<std::uint8_t> bytes;
};

// Keeps only a reference to the bytes, so the vector must outlive the decoder. pos_ advances only
// after a length test and so never passes the end; otherwise the unsigned subtraction
// bytes_.size() - pos_ would wrap to a huge number.
class Decoder {
  public:
    explicit Decoder(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}

    bool word(std::int16_t& out) {
        if (bytes_.size() - pos_ < 2) {
            return fail("the file ends inside a number");
        }
        out = platform::readInt16(bytes_, pos_);
        pos_ += 2;
        return true;
    }
    bool text(platform::FixedText& out) {
        std::int16_t width = 0;
        if (!word(width)) {
            return false;
        }
        // Tested before the cast to size_t, which would turn -1 into a huge number and report a
        // file that ends too early instead.
        if (width < 0) {
            return fail("a text has a negative width");
        }
        if (bytes_.size() - pos_ < static_cast<std::size_t>(width)) {
            return fail("the file ends inside a text");
        }
        out = platform::FixedText::of(std::string_view(
            reinterpret_cast<const char*>(bytes_.data()) + pos_, static_cast<std::size_t>(width)));
        pos_ += static_cast<std::size_t>(width);
        return true;
    }
    // Reads both bounds, sizes the vector, then has readEntry fill each entry in place, so that
    // one routine serves numbers and texts.
    template <typename T, typename ReadEntry>
    bool array(BoundedArray<T>& out, ReadEntry readEntry) {
        std::int16_t lower = 0;
        std::int16_t upper = 0;
        if (!word(lower) || !word(upper)) {
            return false;
        }
        // Worked out as int, so 16-bit bounds cannot overflow it: -32768 and 32767 give 65536,
        // which is refused. Bounds 5 and 3 give -1 and are refused too.
        const int count = upper - lower + 1;
        if (count < 0 || count > MaxArrayEntries) {
            return fail("an array has impossible bounds");
        }
        out.lower = lower;
        out.entries.assign(static_cast<std::size_t>(count), T{});
        for (auto& entry : out.entries) {
            if (!readEntry(entry)) {
                return false;
            }
        }
        return true;
    }
    bool atEnd() { return pos_ == bytes_.size() || fail("the file has bytes after the block"); }
    const std::string& error() const { return error_; }

  private:
    bool fail(const char* why) {
        // The first reason stays; a later failure does not replace it.
        if (error_.empty()) {
            error_ = why;
        }
        return false;
    }
    const std::vector<std::uint8_t>& bytes_;
    std::size_t pos_ = 0;
    std::string error_;
};

} // namespace

std::vector<std::uint8_t> encodeSessionBlock(const SessionBlock& block) {
    Encoder e;
    e.word(block.toneFrequency);
    e.word(block.toneDuration);
    e.word(block.reserved);
    e.text(block.frameChars);
    e.words(block.foregroundColours);
    e.words(block.backgroundColours);
    e.texts(block.printerSettings);
    e.texts(block.fileNames);
    e.texts(block.programSettings);
    // A member of a local object is not moved by a plain return, so without std::move the bytes
    // would be copied.
    return std::move(e.bytes);
}

std::optional<SessionBlock> decodeSessionBlock(const std::vector<std::uint8_t>& bytes,
                                               std::string& error) {
    Decoder d(bytes);
    SessionBlock block;
    auto word = [&](std::int16_t& w) { return d.word(w); };
    auto text = [&](platform::FixedText& t) { return d.text(t); };
    // The && chain fixes the order of the reads and skips the rest after a failure, so no member
    // is read from a wrong position.
    const bool ok =
        d.word(block.toneFrequency) && d.word(block.toneDuration) && d.word(block.reserved) &&
        d.text(block.frameChars) && d.array(block.foregroundColours, word) &&
        d.array(block.backgroundColours, word) && d.array(block.printerSettings, text) &&
        d.array(block.fileNames, text) && d.array(block.programSettings, text) && d.atEnd();
    if (!ok) {
        error = d.error();
        return std::nullopt;
    }
    return block;
}

std::optional<std::vector<std::uint8_t>> readSessionBlockBytes(const std::filesystem::path& path,
                                                               std::string& error) {
    const int fd = platform::openRegularFile(path, O_RDONLY);
    if (fd < 0) {
        // The system's text for errno 0 would describe no error, so that case gets its own
        // wording.
        error = errno != 0 ? std::strerror(errno) : "not a plain file";
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[4096];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        // A signal can interrupt the read before any data arrives; it is then tried again.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            // The text is fetched before the close, which can change errno.
            error = std::strerror(errno);
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
        // The limit is 4194304 bytes. Testing after each chunk means that at most one chunk beyond
        // it is held.
        if (bytes.size() > (1u << 22)) {
            error = "the file is far too large for a session block";
            ::close(fd);
            return std::nullopt;
        }
    }
    ::close(fd);
    return bytes;
}

std::optional<SessionBlock> readSessionBlockFile(const std::filesystem::path& path,
                                                 std::string& error) {
    const auto bytes = readSessionBlockBytes(path, error);
    if (!bytes) {
        return std::nullopt;
    }
    return decodeSessionBlock(*bytes, error);
}

bool writeSessionBlockFile(const std::filesystem::path& path, const SessionBlock& block,
                           std::string& error) {
    const auto saved = platform::saveFileSafely(path, encodeSessionBlock(block));
    // On success `error` keeps what it held, so callers must go by the return value.
    if (!saved) {
        error = saved.reason;
    }
    return saved.saved;
}

} // namespace session
