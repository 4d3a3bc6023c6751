/*
 * Recognises a zip archive by its first four bytes and unpacks its gedcom.ged into memory with
 * libzip. Each failure returns no text and puts a message for the user in `error`. The archive and
 * its entry are held by owning pointers, so every early return releases them.
 */
#include "gedcom/gedzip.hpp"

#include <memory>
#include <zip.h>

namespace gedcom {
namespace {

constexpr std::string_view GedcomEntry = "gedcom.ged";

// Discarding closes the archive without writing anything back, which is enough for one opened only
// to read.
struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryCloser {
    void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};

// The message is copied before the error is released, since libzip owns its characters.
std::string reasonOf(zip_error_t& error) {
    std::string reason = zip_error_strerror(&error);
    zip_error_fini(&error);
    return reason;
}

} // namespace

bool isZipArchive(std::string_view bytes) {
    return bytes.starts_with(std::string_view("PK\x03\x04", 4)) ||
           bytes.starts_with(std::string_view("PK\x05\x06", 4)); // an empty archive
}

std::optional<std::string> gedcomOfGedzip(std::string_view archive, std::string& error,
                                          std::size_t largest) {
    zip_error_t zipError;
    zip_error_init(&zipError);
    // The 0 leaves the buffer with the caller: libzip reads straight from `archive`, which must
    // outlive the source.
    zip_source_t* source = zip_source_buffer_create(archive.data(), archive.size(), 0, &zipError);
    if (source == nullptr) {
        error = "a GEDZIP archive that cannot be read: " + reasonOf(zipError);
        return std::nullopt;
    }
    std::unique_ptr<zip_t, ArchiveCloser> zip(zip_open_from_source(source, ZIP_RDONLY, &zipError));
    if (!zip) {
        // A successful open hands the source to the archive; after a failed one it still belongs
        // to this function.
        zip_source_free(source);
        error = "a damaged GEDZIP archive: " + reasonOf(zipError);
        return std::nullopt;
    }
    zip_error_fini(&zipError);
    const auto index = zip_name_locate(zip.get(), std::string(GedcomEntry).c_str(), 0);
    if (index < 0) {
        error = "a zip archive without the gedcom.ged of a GEDZIP file";
        return std::nullopt;
    }
    const auto at = static_cast<zip_uint64_t>(index);
    // Declared after `zip` and so destroyed before it: the entry is closed while its archive is
    // still open.
    std::unique_ptr<zip_file_t, EntryCloser> entry(zip_fopen_index(zip.get(), at, 0));
    if (!entry) {
        error = std::string("the gedcom.ged of the GEDZIP archive cannot be unpacked: ") +
                zip_strerror(zip.get());
        return std::nullopt;
    }
    std::string text;
    zip_stat_t stat;
    // The stated size only saves reallocations and is ignored when missing or above the limit; the
    // loop below counts the bytes really unpacked.
    if (zip_stat_index(zip.get(), at, 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) != 0 &&
        stat.size <= largest) {
        text.reserve(static_cast<std::size_t>(stat.size));
    }
    char buffer[1 << 16];
    while (true) {
        const auto got = zip_fread(entry.get(), buffer, sizeof buffer);
        if (got < 0) {
            error = std::string("the gedcom.ged of the GEDZIP archive is damaged: ") +
                    zip_file_strerror(entry.get());
            return std::nullopt;
        }
        if (got == 0) {
            return text;
        }
        // Tested before appending, so the text never grows past the limit: with 90 bytes held, 20
        // more and a limit of 100, it stops at 90.
        if (text.size() + static_cast<std::size_t>(got) > largest) {
            error = "the gedcom.ged of the GEDZIP archive unpacks to more than " +
                    std::to_string(largest) + " bytes";
            return std::nullopt;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

} // namespace gedcom
