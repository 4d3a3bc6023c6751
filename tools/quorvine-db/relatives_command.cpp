#include "relatives_command.hpp"

#include "database/name_file.hpp"
#include "dbkit/session_defaults.hpp"
#include "forms/status_line.hpp"
#include "kinship/build_relative_index.hpp"
#include "kinship/name_display.hpp"
#include "kinship/relationship_word.hpp"
#include "platform/screen_buffer.hpp"
#include "startup/text_helpers.hpp"

#include <optional>
#include <string_view>

namespace quorvine_db {
namespace {

constexpr const char* RelativesHelp =
    "Lists everyone a relationship work file relates to its root, in ID order: the ID, the\n"
    "relationship word and the name (surname first, in capitals).\n"
    "\n"
    "  WORKFILE         the relationship work file\n"
    "  --name NAMEFILE  the NAME file the work file was made from\n"
    "  --civil          count cousins by the civil rule (2Cousin) instead of 1C1R\n"
    "  --tsv            tab-separated fields without a heading\n";

struct Arguments {
    std::string workFile;
    std::string nameFile;
    kinship::CousinRule rule = kinship::CousinRule::Common;
    bool tsv = false;
    bool help = false;
};

// The reason the arguments cannot be used, or nothing.
std::optional<std::string> parse(std::span<const std::string> args, Arguments& parsed) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--help" || arg == "-h") {
            parsed.help = true;
        } else if (arg == "--civil") {
            parsed.rule = kinship::CousinRule::Civil;
        } else if (arg == "--tsv") {
            parsed.tsv = true;
        } else if (arg == "--name") {
            if (i + 1 == args.size()) {
                return "--name needs a NAME file";
            }
            parsed.nameFile = args[++i];
        } else if (arg.starts_with("-")) {
            return "unknown option " + std::string(arg);
        } else if (parsed.workFile.empty()) {
            parsed.workFile = arg;
        } else {
            return "more than one WORKFILE";
        }
    }
    if (parsed.help) {
        return std::nullopt;
    }
    if (parsed.workFile.empty()) {
        return "WORKFILE missing";
    }
    if (parsed.nameFile.empty()) {
        return "--name NAMEFILE missing";
    }
    return std::nullopt;
}

// The readers tell of a failed open on the status line and then wait for a key. Off screen,
// the wait answers at once and keeps the message for standard error.
class StatusKeeper final : public platform::KeySource {
  public:
    explicit StatusKeeper(const platform::ScreenBuffer& screen) : screen_(screen) {}
    std::optional<platform::Key> poll() override { return std::nullopt; }
    platform::Key wait() override {
        message_ = platform::FixedText::of(screen_.text(forms::StatusRow, 1, 78)).trimmed();
        return platform::Key::character(platform::EscapeChar);
    }
    const std::string& message() const { return message_; }

  private:
    const platform::ScreenBuffer& screen_;
    std::string message_;
};

class NoTone final : public platform::ToneDevice {
  public:
    void sound(int, int) override {}
};

// A stored name trimmed of its blanks, as the listing shows it.
std::string trimmed(const platform::FixedText& text) {
    return std::string(text.trimmed());
}

std::string displayedName(const database::IndividualRecord& person) {
    const kinship::NameParts parts{person.surname.view(), false, person.surname.view(),
                                   person.given.view()};
    return trimmed(kinship::formatName(parts, kinship::NameStyle{true, true}));
}

void printLine(std::ostream& out, bool tsv, int id, const std::string& word,
               const std::string& name) {
    if (tsv) {
        out << id << '\t' << word << '\t' << name << '\n';
        return;
    }
    out << startup::rightAligned(id, 5) << "  " << platform::FixedText(12, word).str() << "  "
        << name << '\n';
}

} // namespace

int runRelatives(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    Arguments arguments;
    if (const auto problem = parse(args, arguments)) {
        err << "quorvine-db relatives: " << *problem << '\n' << RelativesUsage << '\n';
        return 2;
    }
    if (arguments.help) {
        out << RelativesUsage << "\n\n" << RelativesHelp;
        return 0;
    }

    platform::ScreenBuffer screen;
    StatusKeeper keys(screen);
    NoTone tone;
    const auto block = dbkit::defaultSessionBlock();
    forms::Console console{screen, keys, tone, block};
    platform::FileHandles files;
    database::Database db(files);

    if (!database::openNameFile(console, platform::FixedText::of(arguments.nameFile), db, true)) {
        err << "quorvine-db relatives: " << keys.message() << '\n';
        return 1;
    }
    kinship::RelativeIndex index;
    if (!kinship::buildRelativeIndex(console, platform::FixedText::of(arguments.workFile), db,
                                     index)) {
        err << "quorvine-db relatives: " << keys.message() << '\n';
        return 1;
    }

    if (!arguments.tsv) {
        out << "   ID  RELATION      NAME\n";
    }
    for (int id = 0; id < index.size(); ++id) {
        if (!index.relativeOf(id)) {
            continue;
        }
        // The index also holds individualCount + 1, which has no NAME record.
        const bool named = id >= 1 && id <= db.individualCount;
        const auto person = named ? database::readIndividual(db, static_cast<std::int16_t>(id))
                                  : database::IndividualRecord{};
        const auto word = kinship::relationshipWord(index, id, person.sex, arguments.rule);
        printLine(out, arguments.tsv, id, trimmed(word), named ? displayedName(person) : "");
    }
    return 0;
}

} // namespace quorvine_db
