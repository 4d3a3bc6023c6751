#include "selection/selection_sets.hpp"

#include "database/name_file.hpp"
#include "database/open_result.hpp"
#include "database/show_open_result.hpp"
#include "forms/status_line.hpp"
#include "forms/text_helpers.hpp"
#include "platform/safe_save.hpp"
#include "selection/select_work_file.hpp"
#include "selection/selection_summary.hpp"

#include <string>
#include <vector>

namespace selection {
namespace {

// The word of the operation in its messages, before "ing" and "ed".
const char* stemOf(SetOperation operation) {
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

const platform::FixedText& selectFileName(const SelectionSetContext& context) {
    return context.console.block.fileNames[session::names::SelectWorkFile];
}

// A message that ends with the time of day it was shown at.
void showTimed(SelectionSetContext& context, int column, const std::string& lead) {
    forms::showStatus(context.console, column, lead + forms::timeOfDayText(context.clock.now()));
}

void showUnableToOpen(SelectionSetContext& context) {
    forms::showStatus(context.console, 25,
                      database::unableToOpen("Unable to open file ", selectFileName(context)));
    forms::waitAnyKey(context.console);
}

void showAndWait(SelectionSetContext& context, int column, const std::string& message) {
    forms::showStatus(context.console, column, message);
    context.console.keys.wait();
}

void appendRecord(std::vector<std::uint8_t>& file, const std::vector<std::uint8_t>& record) {
    file.insert(file.end(), record.begin(), record.end());
}

// The whole file is built in memory and then saved in one step, so the set saved before stays
// whole until the new one is.
void saveSelectionSet(SelectionSetContext& context, platform::SaveSystem& saves) {
    auto& state = context.selection;
    showTimed(context, 22, "Creating SELECT Work File at ");
    SelectHeader header;
    header.fileType = select_layout::FileType;
    header.fileVersion = select_layout::FileVersion;
    header.fileStamp = database::readNameHeader(context.db).fileStamp;
    header.ruleCount = static_cast<std::uint8_t>(context.rules.ruleCount);
    header.setSize = state.individualCount;
    header.selectedCount = state.selectedCount;
    header.baseLetterCode = static_cast<std::uint8_t>(state.baseLetterCode);
    header.secondaryOptions = static_cast<std::uint8_t>(context.secondaryOptions.bits);
    header.secondaryCount = state.secondaryCount;
    header.lowMarkedId = state.lowMarkedId;
    header.highMarkedId = state.highMarkedId;

    std::vector<std::uint8_t> file = header.record();
    if (context.rules.ruleCount > 0) {
        showTimed(context, 23, "Writing Selection Rules at ");
        for (int i = 1; i <= context.rules.ruleCount; ++i) {
            appendRecord(file, ruleRecord(i, context.rules[i]));
        }
    }
    if (state.individualCount > 0) {
        showTimed(context, 24, "Writing Selection Set at ");
        std::vector<std::uint8_t> setRecord(select_layout::RecordLength, 0);
        for (int id = 1; id <= state.individualCount; ++id) {
            setRecord[static_cast<std::size_t>(markByteOf(id))] =
                static_cast<std::uint8_t>(state.table[static_cast<std::size_t>(id)]);
            if (markByteOf(id) == select_layout::MarksPerRecord - 1 ||
                id == state.individualCount) {
                appendRecord(file, setRecord);
                setRecord.assign(setRecord.size(), 0);
                showTimed(context, 21,
                          "Selection set #" + forms::messageNumber(setRecordOf(id)) +
                              "written at ");
            }
        }
    }
    if (!platform::saveFileSafely(context.db.files.work.path(), file, saves)) {
        showUnableToOpen(context);
        return;
    }
    if (state.individualCount > 0) {
        state.resultsSaved = true;
    }
}

// Everything a load uses, read before anything changes.
struct StoredSet {
    SelectHeader header;
    std::vector<SelectionRule> rules;
    std::vector<std::uint8_t> marks; // [id - 1]
};

bool readStoredSet(const platform::RecordFile& file, StoredSet& stored) {
    std::vector<std::uint8_t> record;
    if (!file.read(1, record)) {
        return false;
    }
    stored.header = SelectHeader::from(record);
    if (!stored.header.isUsable(file.sizeInBytes())) {
        return false;
    }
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
    stored.marks.resize(static_cast<std::size_t>(stored.header.setSize));
    return true;
}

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

void combineMarks(SelectionSetContext& context, SetOperation operation, const StoredSet& stored) {
    auto& state = context.selection;
    const std::string stem = stemOf(operation);
    const int setSize = stored.header.setSize;
    if (operation == SetOperation::Load) {
        state.recreate(stored.header.setSize);
    } else {
        state.selectedCount = 0;
        state.secondaryCount = 0;
    }
    for (int id = 1; id <= setSize; ++id) {
        auto& entry = state.table[static_cast<std::size_t>(id)];
        entry = combined(operation, entry, stored.marks[static_cast<std::size_t>(id - 1)]);
        if (operation != SetOperation::Load) {
            if ((entry & mark::Selected) != 0) {
                ++state.selectedCount;
            } else if (entry != 0) {
                ++state.secondaryCount;
            }
        }
        if (markByteOf(id) == select_layout::MarksPerRecord - 1 || id == setSize) {
            showTimed(context, 22,
                      "Selection Set #" + forms::messageNumber(setRecordOf(id)) + stem + "ed at ");
        }
    }
    if (operation == SetOperation::Load) {
        state.selectedCount = stored.header.selectedCount;
        state.secondaryCount = stored.header.secondaryCount;
    }
}

SetOperation operationForKey(int key, const SelectionState& state) {
    switch (key) {
    case '3':
        // Merging into no table at all is loading, words included.
        return state.individualCount == 0 ? SetOperation::Load : SetOperation::Merge;
    case '4':
        return SetOperation::And;
    case '5':
        return SetOperation::Exclude;
    default:
        return SetOperation::Load;
    }
}

} // namespace

bool openSelectFile(SelectionSetContext& context) {
    if (context.db.individualCount == 0) {
        return false;
    }
    const auto path = platform::resolveFileName(selectFileName(context).view());
    // The handle only reads; a save replaces the file whole.
    const auto mode = platform::canRead(path) ? platform::RecordFile::Mode::ReadOnly
                                              : platform::RecordFile::Mode::ReadWrite;
    if (!context.db.files.work.open(path, select_layout::RecordLength, mode)) {
        showUnableToOpen(context);
        return false;
    }
    return true;
}

bool loadSelectionSet(SelectionSetContext& context, SetOperation operation) {
    auto& state = context.selection;
    StoredSet stored;
    if (!readStoredSet(context.db.files.work, stored)) {
        showAndWait(context, 27, "Invalid SELECT Work File...");
        return false;
    }
    const auto& header = stored.header;
    const auto name = database::readNameHeader(context.db);
    // Combining needs a table of exactly the set's size: one built on another NAME file
    // would mix marks of other people.
    const bool tableFits =
        operation == SetOperation::Load || state.individualCount == header.setSize;
    if (name.fileStamp != header.fileStamp || name.individualCount != header.setSize ||
        !tableFits) {
        showAndWait(context, 21, "Unmatched NAME & Select Work Files...");
        return false;
    }
    const std::string stem = stemOf(operation);
    showTimed(context, 22, stem + "ing Select Work File at ");
    if (operation == SetOperation::Load || operation == SetOperation::Exclude) {
        context.secondaryOptions = {};
    }
    if (operation == SetOperation::Load) {
        state.resultsSaved = true;
    }
    state.selectedCount = header.selectedCount;
    if (operation != SetOperation::Exclude) {
        if (operation == SetOperation::And) {
            context.secondaryOptions.bits &= header.secondaryOptions;
        } else {
            context.secondaryOptions.bits |= header.secondaryOptions;
        }
        state.secondaryCount = header.secondaryCount;
        state.lowMarkedId = header.lowMarkedId;
        state.highMarkedId = header.highMarkedId;
        state.baseLetterCode = header.baseLetterCode;
    }
    if (header.ruleCount > 0) {
        showTimed(context, 24, "Loading Select Rules at ");
        if (operation != SetOperation::Exclude) {
            for (int i = 1; i <= header.ruleCount; ++i) {
                context.rules[i] = stored.rules[static_cast<std::size_t>(i - 1)];
            }
            context.rules.ruleCount = header.ruleCount;
        }
    }
    if (header.setSize > 0) {
        showTimed(context, 24, stem + "ing Selection Set at ");
        combineMarks(context, operation, stored);
    }
    showSelectionSummary(context.console, state, Base::None);
    showAndWait(context, 11,
                "Selection table has" + forms::messageNumber(state.selectedCount) + "selected and" +
                    forms::messageNumber(state.secondaryCount) + "secondary entries...");
    return true;
}

void runSelectionSetCommand(SelectionSetContext& context, platform::SaveSystem& saves) {
    auto& console = context.console;
    if (database::openNameFileShowing(console, context.db)) {
        forms::showStatus(console, 15, "Enter:  1)Save  2)Load  3)Merge  4)AND  5)Exclude");
        for (;;) {
            const auto key = console.keys.wait();
            if (key.isEscape()) {
                break;
            }
            if (key.extended || key.code < '1' || key.code > '5') {
                forms::errorTone(console);
                continue;
            }
            if (openSelectFile(context)) {
                if (key.code == '1') {
                    saveSelectionSet(context, saves);
                } else {
                    loadSelectionSet(context, operationForKey(key.code, context.selection));
                }
            }
            break;
        }
    }
    showSelectionSummary(console, context.selection, Base::None);
    context.db.files.closeAll();
}

} // namespace selection
