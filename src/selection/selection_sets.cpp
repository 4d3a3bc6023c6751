/*
 * Loads, combines and saves selection sets. A set operation reads the whole open work file into
 * memory, checks it against the open NAME file and the current table, and only then changes the
 * state, rules and options, so openSelectFile has to come first. Saving runs the other way: the
 * records are built in memory as one block of bytes and handed to the safe save. Marks are stored
 * by ID alone, which is why the file stamp and the number of individuals must match before a
 * stored mark is applied to a person.
 */
#include "selection/selection_sets.hpp"

#include "database/name_file.hpp"
#include "platform/record_file.hpp"
#include "platform/text_helpers.hpp"
#include "selection/select_work_file.hpp"

#include <string>
#include <vector>

namespace selection {
namespace {

void tell(const SetProgress& progress, int column, const std::string& lead) {
    if (progress) {
        progress(column, lead);
    }
}

void appendRecord(std::vector<std::uint8_t>& file, const std::vector<std::uint8_t>& record) {
    file.insert(file.end(), record.begin(), record.end());
}

// Everything a load uses, read before anything changes.
struct StoredSet {
    SelectHeader header;
    std::vector<SelectionRule> rules;
    std::vector<std::uint8_t> marks; // [id - 1]
};

// Returns false as soon as a record cannot be read or the header is unusable; stored may then be
// partly filled and must not be used.
bool readStoredSet(const platform::RecordFile& file, StoredSet& stored) {
    std::vector<std::uint8_t> record;
    if (!file.read(1, record)) {
        return false;
    }
    stored.header = SelectHeader::from(record);
    if (!stored.header.isUsable(file.sizeInBytes())) {
        return false;
    }
    // One counter runs through both loops because the set records follow the rules: with 3 rules,
    // records 2 to 4 are rules and record 5 holds the marks of IDs 1 to 100.
    long next = 2;
    for (int i = 0; i < stored.header.ruleCount; ++i) {
        if (!file.read(next++, record)) {
            return false;
        }
        stored.rules.push_back(ruleFromRecord(record));
    }
    for (long r = 0; r < stored.header.setRecords(); ++r) {
        if (!file.read(next++, record)) {
            return false;
        }
        stored.marks.insert(stored.marks.end(), record.begin(),
                            record.begin() + select_layout::MarksPerRecord);
    }
    // Cuts the unused end of the last set record: a set of 250 brings in 300 bytes, of which 250
    // are marks.
    stored.marks.resize(static_cast<std::size_t>(stored.header.setSize));
    return true;
}

// Current mark 5 (Selected and Parent) with stored 4 gives 5 for Merge, 4 for And and 0 for
// Exclude. With stored 0 Exclude gives 1, since what it keeps is reduced to the plain Selected
// mark. Load can share the OR of Merge because its table has just been zeroed.
std::int16_t combined(SetOperation operation, std::int16_t mark, std::uint8_t stored) {
    const auto bits = static_cast<std::int16_t>(stored & StoredMarkBits);
    switch (operation) {
    case SetOperation::Load:
    case SetOperation::Merge:
        return static_cast<std::int16_t>(mark | bits);
    case SetOperation::And:
        return static_cast<std::int16_t>(mark & bits);
    case SetOperation::Exclude:
        return mark > 0 && bits == 0 ? mark::Selected : 0;
    }
    return mark;
}

void combineMarks(SelectionState& state, SetOperation operation, const StoredSet& stored,
                  const SetProgress& progress) {
    const std::string stem = stemOf(operation);
    const int setSize = stored.header.setSize;
    if (operation == SetOperation::Load) {
        state.recreate(stored.header.setSize);
    } else {
        // The current marks are operands here, so the table stays and just the counts start again.
        state.selectedCount = 0;
        state.secondaryCount = 0;
    }
    for (int id = 1; id <= setSize; ++id) {
        auto& entry = state.table[static_cast<std::size_t>(id)];
        entry = combined(operation, entry, stored.marks[static_cast<std::size_t>(id - 1)]);
        if (operation != SetOperation::Load) {
            // An entry counts once, and Selected wins: 5 counts as selected, 4 as secondary.
            if ((entry & mark::Selected) != 0) {
                ++state.selectedCount;
            } else if (entry != 0) {
                ++state.secondaryCount;
            }
        }
        // True at the last mark of a set record and at the end of the set: a set of 250 reports at
        // IDs 100, 200 and 250.
        if (markByteOf(id) == select_layout::MarksPerRecord - 1 || id == setSize) {
            tell(progress, 22,
                 "Selection Set #" + platform::messageNumber(setRecordOf(id)) + stem + "ed at ");
        }
    }
    // recreate cleared both counts, so a load puts back those of the header; the other operations
    // counted their results in the loop.
    if (operation == SetOperation::Load) {
        state.selectedCount = stored.header.selectedCount;
        state.secondaryCount = stored.header.secondaryCount;
    }
}

} // namespace

std::string stemOf(SetOperation operation) {
    switch (operation) {
    case SetOperation::Load:
        return "Load";
    case SetOperation::Merge:
        return "Merg";
    case SetOperation::And:
        return "AND";
    case SetOperation::Exclude:
        return "Exclud";
    }
    return "Load";
}

// A path that cannot be read is opened ReadWrite so that it can be created; a new, empty file then
// ends as Invalid in combineSelectionSet, being shorter than one record.
bool openSelectFile(database::Database& db, const std::filesystem::path& path) {
    if (db.individualCount == 0) {
        return false;
    }
    // The handle only reads; a save replaces the file whole.
    const auto mode = platform::canRead(path) ? platform::RecordFile::Mode::ReadOnly
                                              : platform::RecordFile::Mode::ReadWrite;
    return db.files.work.open(path, select_layout::RecordLength, mode);
}

SetResult combineSelectionSet(database::Database& db, SetOperation operation, SelectionState& state,
                              RuleSet& rules, SecondaryOptions& secondaryOptions,
                              const SetProgress& progress) {
    StoredSet stored;
    if (!readStoredSet(db.files.work, stored)) {
        return {SetOutcome::Invalid, "Invalid SELECT Work File...", 27};
    }
    const auto& header = stored.header;
    const auto name = database::readNameHeader(db);
    // Combining needs a table of exactly the set's size: one built on another NAME file
    // would mix marks of other people.
    const bool tableFits =
        operation == SetOperation::Load || state.individualCount == header.setSize;
    if (name.fileStamp != header.fileStamp || name.individualCount != header.setSize ||
        !tableFits) {
        return {SetOutcome::Unmatched, "Unmatched NAME & Select Work Files...", 21};
    }
    const std::string stem = stemOf(operation);
    tell(progress, 22, stem + "ing Select Work File at ");
    // Exclude leaves only plain selections, so no secondary option applies to its result. Load
    // clears the options so that the OR further down yields exactly those of the file.
    if (operation == SetOperation::Load || operation == SetOperation::Exclude) {
        secondaryOptions = {};
    }
    if (operation == SetOperation::Load) {
        state.resultsSaved = true;
    }
    // The header's count stands only when the set is loaded or empty; otherwise combineMarks
    // counts again.
    state.selectedCount = header.selectedCount;
    if (operation != SetOperation::Exclude) {
        // Options 6 with 10 in the file become 2 for And and 14 for Merge.
        if (operation == SetOperation::And) {
            secondaryOptions.bits &= header.secondaryOptions;
        } else {
            secondaryOptions.bits |= header.secondaryOptions;
        }
        state.secondaryCount = header.secondaryCount;
        state.lowMarkedId = header.lowMarkedId;
        state.highMarkedId = header.highMarkedId;
        state.baseLetterCode = header.baseLetterCode;
    }
    if (header.ruleCount > 0) {
        tell(progress, 24, "Loading Select Rules at ");
        if (operation != SetOperation::Exclude) {
            for (int i = 1; i <= header.ruleCount; ++i) {
                rules[i] = stored.rules[static_cast<std::size_t>(i - 1)];
            }
            rules.ruleCount = header.ruleCount;
        }
    }
    if (header.setSize > 0) {
        tell(progress, 24, stem + "ing Selection Set at ");
        combineMarks(state, operation, stored, progress);
    }
    return {};
}

std::vector<std::uint8_t> selectFileBytes(database::Database& db, const SelectionState& state,
                                          const RuleSet& rules, SecondaryOptions secondaryOptions,
                                          const SetProgress& progress) {
    tell(progress, 22, "Creating SELECT Work File at ");
    SelectHeader header;
    header.fileType = select_layout::FileType;
    header.fileVersion = select_layout::FileVersion;
    header.fileStamp = database::readNameHeader(db).fileStamp;
    header.ruleCount = static_cast<std::uint8_t>(rules.ruleCount);
    header.setSize = state.individualCount;
    header.selectedCount = state.selectedCount;
    header.baseLetterCode = static_cast<std::uint8_t>(state.baseLetterCode);
    header.secondaryOptions = static_cast<std::uint8_t>(secondaryOptions.bits);
    header.secondaryCount = state.secondaryCount;
    header.lowMarkedId = state.lowMarkedId;
    header.highMarkedId = state.highMarkedId;

    std::vector<std::uint8_t> file = header.record();
    if (rules.ruleCount > 0) {
        tell(progress, 23, "Writing Selection Rules at ");
        for (int i = 1; i <= rules.ruleCount; ++i) {
            appendRecord(file, ruleRecord(i, rules[i]));
        }
    }
    if (state.individualCount > 0) {
        tell(progress, 24, "Writing Selection Set at ");
        std::vector<std::uint8_t> setRecord(select_layout::RecordLength, 0);
        for (int id = 1; id <= state.individualCount; ++id) {
            // The six marks together make at most 63, so a mark word fits in one byte. markByteOf
            // stays within 0 to 99, which leaves byte 100 zero.
            setRecord[static_cast<std::size_t>(markByteOf(id))] =
                static_cast<std::uint8_t>(state.table[static_cast<std::size_t>(id)]);
            if (markByteOf(id) == select_layout::MarksPerRecord - 1 ||
                id == state.individualCount) {
                appendRecord(file, setRecord);
                // Without this the last record would carry old marks past its end: with 250
                // people, bytes 50 to 99 of the third record would repeat those of IDs 151 to 200.
                setRecord.assign(setRecord.size(), 0);
                tell(progress, 21,
                     "Selection set #" + platform::messageNumber(setRecordOf(id)) + "written at ");
            }
        }
    }
    return file;
}

platform::SaveResult saveSelectionSet(const std::filesystem::path& target, database::Database& db,
                                      SelectionState& state, const RuleSet& rules,
                                      SecondaryOptions secondaryOptions,
                                      platform::SaveSystem& saves, const SetProgress& progress) {
    const auto bytes = selectFileBytes(db, state, rules, secondaryOptions, progress);
    auto saved = platform::saveFileSafely(target, bytes, saves);
    // A failed save leaves the flag as it was, and so does a table without individuals.
    if (saved && state.individualCount > 0) {
        state.resultsSaved = true;
    }
    return saved;
}

} // namespace selection
