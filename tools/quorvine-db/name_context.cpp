/*
 * Reads the individuals of a NAME file into memory and names them for messages. loadNameContext()
 * reads the records and leaves it to nameContextOf() to judge and convert them, so records that
 * are already read can be used without reading the file again. The result is what label() and
 * showStampMatch() work from.
 */
#include "name_context.hpp"

#include "dump_text.hpp"
#include "platform/shown_text.hpp"

namespace qdb {

namespace layout = database::name_layout;

std::string NameContext::label(int id) const {
    std::string text = std::to_string(id);
    // A damaged link can hold an ID outside the file, and individual() does no range check of its
    // own.
    if (hasId(id)) {
        const auto& person = individual(id);
        text += ' ';
        text += escapedText(person.surname.trimmed());
        text += ", ";
        text += escapedText(person.given.trimmed());
    }
    return text;
}

std::optional<NameContext> nameContextOf(const std::filesystem::path& path, const RecordSet& set) {
    // The count is tested first, because an empty set has no record 1 to look at.
    if (set.count() == 0 || set.record(1)[layout::header::FileTypeAt] != layout::FileType) {
        return std::nullopt;
    }
    NameContext names;
    names.path = path;
    names.header = database::NameHeader::from(set.record(1));
    // The header's count is not taken on trust: a negative one gives 0, and 500 in a file with 480
    // items gives 480.
    const long held =
        std::min<long>(std::max<int>(names.header.individualCount, 0), set.itemCount());
    for (long id = 1; id <= held; ++id) {
        // Record 1 is the header, so ID 1 comes from record 2 and lands at index 0, where
        // individual() expects it.
        names.individuals.push_back(database::IndividualRecord::from(set.record(id + 1)));
    }
    return names;
}

std::optional<NameContext> loadNameContext(const std::filesystem::path& path, std::string& error) {
    const auto set = readRecordSet(path, layout::RecordLength);
    if (!set) {
        error = "cannot read " + platform::shown(path);
        return std::nullopt;
    }
    auto names = nameContextOf(path, *set);
    if (!names) {
        error = platform::shown(path) + " is not a NAME file";
    }
    return names;
}

void showStampMatch(const NameContext& names, const database::FileStamp& stamp, DumpOutput& dump) {
    if (stamp == names.header.fileStamp) {
        dump.line() << "stamp matches the NAME file " << platform::shown(names.path) << '\n';
    } else {
        dump.line() << "stamp differs from the NAME file " << platform::shown(names.path) << " ("
                    << hexBytes(names.header.fileStamp) << "): quorvine refuses this pair\n";
    }
}

} // namespace qdb
