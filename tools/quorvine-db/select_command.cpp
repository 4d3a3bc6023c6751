/*
 * Builds one selection of individuals from a parsed command line, reports it and may save it.
 * runSelect parses the words, locates the database and settles whether the save target may be
 * written before it opens anything. select then takes the steps in a fixed order: open the NAME
 * file, fill the base, run the rule pass, combine saved sets, save. Each step works on the shared
 * SelectRun and gives back a reason as text, where an empty string means success. The first reason
 * that is not empty ends the run and becomes the one error line.
 */
#include "select_command.hpp"

#include "database/address_file.hpp"
#include "database/misc_file.hpp"
#include "database/name_file.hpp"
#include "database/relationship_work_file.hpp"
#include "database_files.hpp"
#include "located_database.hpp"
#include "plain_file.hpp"
#include "platform/safe_save.hpp"
#include "platform/shown_text.hpp"
#include "saved_set.hpp"
#include "select_arguments.hpp"
#include "selection/rule_pass.hpp"
#include "selection/select_work_file.hpp"
#include "selection/selection_base.hpp"
#include "selection/selection_counts_text.hpp"
#include "selection/selection_sets.hpp"
#include "selection_listing.hpp"
#include "write_guard.hpp"

namespace qdb {
namespace {

namespace names = session::names;

// The selection one run builds, step by step as the keys would build it.
struct SelectRun : DatabaseFiles {
    using DatabaseFiles::DatabaseFiles;
    selection::SelectionState selection;
    // Base B can fill these from the saved set; rules given on the command line then replace them
    // in applyRules. A save writes whatever stands here at the end.
    selection::RuleSet rules;
    selection::SecondaryOptions secondary;
};

// Prints the message under this command's name and gives the Failed status, so a caller can return
// the result directly.
int failed(Streams io, const std::string& message) {
    return commandFailed(selectCommand, io, message);
}

// Needs the NAME file open, because the selection is sized from db.individualCount. The result is
// empty on success, else the reason the base could not be read.
std::string chooseBase(SelectRun& run, std::optional<char> letter) {
    if (!letter) {
        // The table must be sized for this database before selectAll can mark its entries.
        run.selection.recreate(run.db.individualCount);
        run.selection.selectAll();
        run.selection.selectionBase = selection::Base::FullFile;
        return {};
    }
    // Base values count from 1, so 'A' gives 1, 'B' gives 2 and 'C' gives 3. The cast checks
    // nothing: the letter has to be one of these three by now.
    const auto base = static_cast<selection::Base>(*letter - 'A' + 1);
    if (base == selection::Base::SelectFile) {
        // A saved base brings its own rules and secondary options with it, which is why all three
        // parts of the run are handed over. It returns here and never reaches fillBaseTable.
        return loadSavedBase(run.db, run.location.file(names::SelectWorkFile), run.selection,
                             run.rules, run.secondary);
    }
    if (base == selection::Base::RelationshipFile) {
        // fillBaseTable reads its members from the work file, so that file has to be open first.
        // Base A skips this and needs only the NAME file.
        if (auto why = run.open(names::RelationshipWorkFile, "relationship work file",
                                database::openRelationshipWorkFile);
            !why.empty()) {
            return why;
        }
    }
    // Neither the whole NAME file nor the members of the work file read a set: this cannot fail.
    (void)selection::fillBaseTable(run.db, base, run.selection, run.rules, run.secondary);
    // The work file serves only to fill the table; the later steps go by the marks.
    run.files.work.close();
    return {};
}

// The rules given take the place of those in force, as typed over them on the rule screen.
std::string applyRules(SelectRun& run, const SelectArguments& args) {
    // The ADDRESS and MISC files are opened here rather than at the start, so a run without rules
    // or --also does not need them to exist.
    if (auto why = run.open(names::AddressFile, "ADDRESS file", database::openAddressFile);
        !why.empty()) {
        return why;
    }
    if (auto why = run.open(names::MiscFile, "MISC file", database::openMiscFile); !why.empty()) {
        return why;
    }
    // With --also alone, the rules already in force stay: those a saved base brought along, if
    // there was one.
    if (!args.rules.empty()) {
        run.rules.ruleCount = static_cast<int>(args.rules.size());
        for (int slot = 1; slot <= run.rules.ruleCount; ++slot) {
            // Rule slots count from 1 and the parsed list from 0. With two rules, slot 1 takes
            // args.rules[0] and slot 2 takes args.rules[1].
            run.rules[slot] = args.rules[static_cast<std::size_t>(slot - 1)];
        }
    }
    // Set on every pass, not only when --also is given. A run with --rule alone therefore clears
    // secondary options that came with a saved base.
    run.secondary.bits = args.also.value_or(0);
    selection::BatchPassControl control;
    // The selection is moved into the pass and comes back in its result. Until the assignment
    // below, run.selection is in a moved-from state and must not be read.
    auto pass = selection::applyRulePass(run.db, run.rules, std::move(run.selection), run.secondary,
                                         control);
    run.selection = std::move(pass.selection);
    return {};
}

// Applies one saved set to the selection as it stands, so the outcome depends on what the earlier
// sets left.
std::string combine(SelectRun& run, const SelectArguments::SetFile& set) {
    return combineSavedSet(run.db, set.file, set.operation, run.selection, run.rules,
                           run.secondary);
}

// Recognises a SELECT work file by the type and version in its header alone; it does not ask which
// NAME file the set belongs to.
bool isSelectFile(platform::ByteSpan firstRecord) {
    return selection::SelectHeader::from(firstRecord).hasTypeAndVersion();
}

// Where the set goes: a file that is not there, or with --force a SELECT work file. False,
// with one line on the error stream, when it may not be written.
bool saveTargetAllowed(const SelectArguments& args, Streams io) {
    // The caller has to make sure that args.save holds a value.
    const auto& target = *args.save;
    // Both checks write their own line to io.err, and the short circuit keeps it to one line when
    // the first refuses.
    if (!plainFileOrMissing(target, io.err) || !mayWrite(target, args.force, io.err)) {
        return false;
    }
    // This check applies with --force too: the option allows a replacement, but not of a file of
    // another kind.
    if (!isKindOrMissing(target, selection::select_layout::RecordLength, isSelectFile)) {
        failed(io, platform::shown(target) + " is no SELECT work file; it is not replaced");
        return false;
    }
    return true;
}

// Gives the reason as text, like the other steps, and leaves the printing to runSelect.
std::string save(SelectRun& run, const std::string& target) {
    if (run.db.individualCount == 0) {
        return "the NAME file holds no individuals: there is no selection to save";
    }
    platform::RealSaveSystem saves;
    const auto saved =
        selection::saveSelectionSet(target, run.db, run.selection, run.rules, run.secondary, saves);
    return saved ? std::string() : "cannot write " + platform::shown(target) + ": " + saved.reason;
}

// The steps in the order the keys would take them; empty when all went well.
std::string select(SelectRun& run, const SelectArguments& args) {
    // Everything after this relies on the open NAME file: the base takes its size from it, and the
    // saved sets are handed the same db.
    if (auto why = run.open(names::NameFile, "NAME file", database::openNameFile); !why.empty()) {
        return why;
    }
    if (auto why = chooseBase(run, args.base); !why.empty()) {
        return why;
    }
    // Choosing a base does not start a rule pass. A base B whose saved rules are to stay as they
    // are goes straight on to the sets.
    if (!args.rules.empty() || args.also) {
        if (auto why = applyRules(run, args); !why.empty()) {
            return why;
        }
    }
    // The order given matters: excluding a set and then merging it brings its members back, while
    // the reverse leaves them out. A failure stops before the save, so no half-combined selection
    // is written.
    for (const auto& set : args.sets) {
        if (auto why = combine(run, set); !why.empty()) {
            return why;
        }
    }
    return args.save ? save(run, *args.save) : std::string();
}

int runSelect(Arguments words, Streams io) {
    const auto parsed = parseSelectArguments(words);
    // Takes the parse result along with the streams, and supplies the exit status to return when
    // there is no location to work on.
    const auto located = locateCommandDatabase(selectCommand, parsed, io);
    if (!located.location) {
        return located.status;
    }
    const auto& args = parsed.arguments;
    // Checked before the database is opened, so a refused target ends the run before any selecting
    // is done.
    if (args.save && !saveTargetAllowed(args, io)) {
        return exit_status::Failed;
    }
    SelectRun run(*located.location);
    if (const auto why = select(run, args); !why.empty()) {
        return failed(io, why);
    }
    // Left out with --tsv so that a program reading the table meets the header row first.
    if (!args.tsv) {
        io.out << selection::selectionCountsText(run.selection) << '\n';
    }
    if (args.list) {
        listSelection(io.out, run.db, run.selection, args.tsv);
    }
    return exit_status::Ok;
}

} // namespace

const Command selectCommand{
    "select",
    "select DB [--base A|B|C] [--rule RULE]... [--also LETTERS] [--load|--merge|--and|--exclude "
    "FILE]... [--save FILE [--force]] [--list [--tsv]]",
    "chooses individuals by a base, selection rules and secondary options, as F3 and F6 do",
    "The steps run in the order the keys would be pressed: the base, the rules applied, the\n"
    "saved sets combined in the order given, the save. Then the counts, as the finishing\n"
    "message gives them.\n"
    "\n"
    "  DB              a session block, or a database folder (its SESSION.BLK, else the\n"
    "                  standard file names); the block's file names are in its folder\n"
    "  --base A|B|C    A the whole NAME file, B the set saved in the block's SELECT work\n"
    "                  file, with its rules, C the relationship work file; without it,\n"
    "                  the whole NAME file as the program selects it at start\n"
    "  --rule RULE     one rule, up to nine, in words, for example\n"
    "                  'id=10..500 sex=M surname=~SMITH given=John born=1800..1850-06-30\n"
    "                  bplace=York died=..1900 dplace=#Lon married=Y children=N\n"
    "                  residence=C'; patterns as on the rule screen, quoted when they hold\n"
    "                  blanks; dates YYYY, YYYY-MM or YYYY-MM-DD, either end open\n"
    "  --also LETTERS  the secondary options A to E: A children, B parents, C spouses,\n"
    "                  D parents of spouses, E the latest spouses of children\n"
    "                  (the rules are applied when a rule or --also is given)\n"
    "  --load FILE, --merge FILE, --and FILE, --exclude FILE\n"
    "                  combine a saved SELECT work file with the selection, as F6 does\n"
    "  --save FILE     write the SELECT work file of the selection, the bytes F6 writes\n"
    "  --force         replace that file when it is a SELECT work file\n"
    "  --list          every individual in the selection, in ID order: ID, mark (S\n"
    "                  selected, A to E the secondary options that added them), years of\n"
    "                  birth and death, name\n"
    "  --tsv           the list tab-separated (id, mark, name, born, died) under a header\n"
    "                  row, without the counts\n",
    runSelect,
};

} // namespace qdb
