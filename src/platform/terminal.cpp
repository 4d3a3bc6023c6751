#include "platform/terminal.hpp"

#include <cerrno>
#include <climits>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <poll.h>
#include <string_view>
#include <termios.h>
#include <unistd.h>
#include <vector>

// curses would otherwise define move, clear, erase and the like as macros.
#define NCURSES_NOMACROS
#include "platform/code_page_437.hpp"
#include "platform/terminal_guard.hpp"

#include <curses.h>
#include <term.h>

namespace platform {
namespace {

constexpr int Rows = ScreenBuffer::Rows;
constexpr int Columns = ScreenBuffer::Columns;

// How long an Escape waits for the rest of a sequence: Escape alone must answer at once, and
// sequences arrive far faster than this.
constexpr int EscapeDelayMs = 50;
// How often a waiting program looks at the signal flags when no key comes.
constexpr int WakeUpMs = 200;
constexpr auto SilentLookPause = std::chrono::milliseconds(5);

constexpr std::string_view SizeNotice =
    "quorvine needs a terminal of at least 80 columns and 25 rows. Make it larger, or press "
    "Ctrl+C to leave without saving.";

bool usable(const char* capability) {
    return capability != nullptr && capability != reinterpret_cast<const char*>(-1) &&
           *capability != '\0';
}

// Terminfo strings may carry padding ($<5>) that only tputs understands.
std::string withoutPadding(const char* capability) {
    std::string out;
    if (!usable(capability)) {
        return out;
    }
    for (const char* p = capability; *p != '\0'; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            const char* end = std::strchr(p, '>');
            if (end != nullptr) {
                p = end;
                continue;
            }
        }
        out.push_back(*p);
    }
    return out;
}

std::string capability(const char* name) {
    return withoutPadding(tigetstr(name));
}

// The scroll region as the whole screen at its present size.
std::string wholeScrollRegion() {
    const char* csr = tigetstr("csr");
    return usable(csr) ? withoutPadding(tiparm(csr, 0, LINES > 0 ? LINES - 1 : 0)) : "";
}

// For what curses does not send itself. Curses has flushed its own output by the time this
// runs (after a refresh), so the order on the terminal is the order of the calls.
void writeToTerminal(std::string_view bytes) {
    while (!bytes.empty()) {
        const auto n = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

// What stop sends, kept ready for a crash: plain colours, no scroll region, the screen blank,
// cursor on the bottom line and shown, keypad and alternate screen off.
std::string restoreSequence() {
    std::string out = capability("sgr0") + wholeScrollRegion() + capability("clear");
    const int bottom = LINES > 0 ? LINES - 1 : 0;
    if (const char* cup = tigetstr("cup"); usable(cup)) {
        out += withoutPadding(tiparm(cup, bottom, 0));
    }
    for (const char* name : {"cnorm", "rmkx", "rmcup"}) {
        out += capability(name);
    }
    return out;
}

// What the terminal's description says its keys send, for the keys the program knows.
std::vector<KeySequence> describedKeys() {
    std::vector<KeySequence> keys;
    for (const auto& binding : keyBindings()) {
        if (binding.capability.empty()) {
            continue;
        }
        const std::string name(binding.capability);
        if (const char* sequence = tigetstr(name.c_str()); usable(sequence)) {
            keys.push_back({sequence, binding.key});
        }
    }
    return keys;
}

bool isUtf8Locale() {
    return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

} // namespace

Terminal::Terminal(ScreenBuffer& screen) : screen_(screen) {}

Terminal::~Terminal() {
    stop();
}

bool Terminal::start(std::string& error) {
    if (curses_ != nullptr) {
        return true;
    }
    if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
        error = "standard input and output must be a terminal";
        return false;
    }
    const char* variable = std::getenv("TERM");
    const std::string type = variable != nullptr ? variable : "";
    if (!checkTerminalType(type, error)) {
        return false;
    }
    if (!useUnicodeCharacters(error)) {
        return false;
    }
    if (!terminal_guard::arm(STDOUT_FILENO)) {
        std::setlocale(LC_CTYPE, savedLocale_.c_str());
        error = "the terminal is already in use";
        return false;
    }
    curses_ = newterm(type.c_str(), stdout, stdin);
    if (curses_ == nullptr) {
        terminal_guard::disarm();
        std::setlocale(LC_CTYPE, savedLocale_.c_str());
        error = "the terminal could not be set up";
        return false;
    }
    set_term(curses_);
    setUpModes();
    decoder_ = KeyDecoder(describedKeys());
    fitToSize();
    // The keypad in the mode the terminal's description of its keys is written for; curses,
    // which no longer reads the keys, would not set it.
    writeToTerminal(capability("smkx"));
    return true;
}

// The screen goes out as Unicode, so the characters must be UTF-8 whatever the locale says.
bool Terminal::useUnicodeCharacters(std::string& error) {
    const char* current = std::setlocale(LC_CTYPE, nullptr);
    savedLocale_ = current != nullptr ? current : "C";
    for (const char* name : {"", "C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
        if (std::setlocale(LC_CTYPE, name) != nullptr && isUtf8Locale()) {
            return true;
        }
    }
    std::setlocale(LC_CTYPE, savedLocale_.c_str());
    error = "needs a UTF-8 locale such as C.UTF-8";
    return false;
}

// Asks terminfo before curses writes anything, so a terminal that cannot show the screen is
// left untouched.
bool Terminal::checkTerminalType(const std::string& type, std::string& error) {
    if (type.empty()) {
        error = "TERM is not set";
        return false;
    }
    int status = 0;
    if (setupterm(type.c_str(), STDOUT_FILENO, &status) != OK) {
        error = "the terminal type \"" + type + "\" is not known";
        return false;
    }
    const bool canPlaceCursor = usable(tigetstr("cup")) && tigetflag("hc") <= 0;
    del_curterm(cur_term);
    if (!canPlaceCursor) {
        error = "the terminal type \"" + type + "\" cannot show a full screen";
        return false;
    }
    return true;
}

void Terminal::setUpModes() {
    cbreak(); // Ctrl+C still raises SIGINT, which the guard turns into an orderly exit
    // Ctrl+S and Ctrl+Q are keys like any other, not flow control that seems to freeze the
    // screen; Ctrl+\ is the key the field editor moves right with, not a signal that would end
    // the program and lose the session.
    termios modes{};
    if (tcgetattr(STDOUT_FILENO, &modes) == 0) {
        modes.c_iflag &= ~static_cast<tcflag_t>(IXON);
        modes.c_cc[VQUIT] = _POSIX_VDISABLE;
        tcsetattr(STDOUT_FILENO, TCSANOW, &modes);
        def_prog_mode();
    }
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, FALSE); // the decoder reads the keys' bytes itself
    meta(stdscr, TRUE);
    scrollok(stdscr, FALSE);
    typeahead(-1);
    if (has_colors()) {
        start_color();
    }
    depth_ = colourDepth(has_colors(), COLORS);
    styles_.fill(CellStyle{});
    pairs_.clear();
    nextPair_ = 1;
}

void Terminal::stop() {
    if (curses_ == nullptr) {
        return;
    }
    // The screen is left erased (not painted with blanks, as curses would: a terminal keeps
    // blanks as text) and without a scroll region: a terminal that carries the program's
    // screen over to the shell's after a resize then carries nothing, and the shell scrolls
    // the whole screen again.
    writeToTerminal(capability("sgr0") + wholeScrollRegion() + capability("clear") +
                    capability("rmkx"));
    endwin();
    delscreen(curses_);
    curses_ = nullptr;
    terminal_guard::disarm();
    std::setlocale(LC_CTYPE, savedLocale_.c_str());
}

void Terminal::fitToSize() {
    tooSmall_ = LINES < Rows || COLS < Columns;
    shownCursor_.reset();
    werase(stdscr);
    clearok(stdscr, TRUE);
    terminal_guard::setRestoreSequence(restoreSequence());
    if (tooSmall_) {
        showSizeNotice();
        return;
    }
    screen_.damageAll();
    render();
}

// The notice stands alone, word-wrapped to whatever width there is.
void Terminal::showSizeNotice() {
    curs_set(0);
    wattrset(stdscr, A_NORMAL);
    int row = 0;
    std::string line;
    auto flush = [&] {
        if (!line.empty() && row < LINES) {
            mvwaddnstr(stdscr, row, 0, line.c_str(), COLS);
        }
        ++row;
        line.clear();
    };
    std::string_view rest = SizeNotice;
    while (!rest.empty()) {
        const auto blank = rest.find(' ');
        const auto word = rest.substr(0, blank);
        rest = blank == std::string_view::npos ? std::string_view{} : rest.substr(blank + 1);
        if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > COLS) {
            flush();
        }
        if (!line.empty()) {
            line += ' ';
        }
        line += word;
    }
    flush();
    wrefresh(stdscr);
}

void Terminal::render() {
    if (curses_ == nullptr || tooSmall_) {
        return;
    }
    bool changed = false;
    for (int row = 1; row <= Rows; ++row) {
        if (screen_.rowDamaged(row)) {
            paintRow(row);
            changed = true;
        }
    }
    screen_.clearDamage();
    const ShownCursor wanted{screen_.cursorVisible(), screen_.cursorRow(), screen_.cursorColumn()};
    if (!changed && shownCursor_ == wanted) {
        return;
    }
    if (!shownCursor_ || shownCursor_->visible != wanted.visible) {
        curs_set(wanted.visible ? 1 : 0);
    }
    wmove(stdscr, wanted.row - 1, wanted.column - 1);
    wrefresh(stdscr);
    shownCursor_ = wanted;
}

void Terminal::paintRow(int row) {
    std::array<cchar_t, Columns> cells{};
    for (int column = 1; column <= Columns; ++column) {
        const auto cell = screen_.cell(row, column);
        const auto& style = styleFor(cell.attribute);
        const wchar_t text[2] = {static_cast<wchar_t>(codePage437Glyph(cell.character)), L'\0'};
        setcchar(&cells[column - 1], text, static_cast<attr_t>(style.attributes), style.pair,
                 nullptr);
    }
    mvwadd_wchnstr(stdscr, row - 1, 0, cells.data(), Columns);
}

const Terminal::CellStyle& Terminal::styleFor(std::uint8_t attribute) {
    auto& style = styles_[attribute];
    if (!style.known) {
        const auto wanted = terminalStyle(attribute, depth_);
        attr_t attributes = A_NORMAL;
        if (wanted.bold) {
            attributes |= A_BOLD;
        }
        if (wanted.blink) {
            attributes |= A_BLINK;
        }
        if (wanted.reverse) {
            attributes |= A_REVERSE;
        }
        style = {attributes, pairFor(wanted.foreground, wanted.background), true};
    }
    return style;
}

// Pairs are made as colours are first used; a terminal with too few keeps its default colours
// for the rest rather than failing.
short Terminal::pairFor(int foreground, int background) {
    if (foreground < 0 && background < 0) {
        return 0;
    }
    const auto key = std::make_pair(foreground, background);
    if (const auto found = pairs_.find(key); found != pairs_.end()) {
        return found->second;
    }
    short pair = 0;
    if (nextPair_ < COLOR_PAIRS && nextPair_ <= SHRT_MAX &&
        init_pair(static_cast<short>(nextPair_), static_cast<short>(foreground),
                  static_cast<short>(background)) == OK) {
        pair = static_cast<short>(nextPair_++);
    }
    pairs_.emplace(key, pair);
    return pair;
}

std::optional<Key> Terminal::poll() {
    if (curses_ == nullptr) {
        return std::nullopt;
    }
    leaveOnSignal();
    render();
    // A report asks after every line it sends: two system calls a line would cost more than
    // making the line. A silent terminal is asked again only after a pause no typist notices.
    const auto now = std::chrono::steady_clock::now();
    if (!decoder_.waiting() && now - lastSilentLook_ < SilentLookPause) {
        return std::nullopt;
    }
    auto key = lookForKey();
    if (!key) {
        lastSilentLook_ = now;
    }
    return key;
}

Key Terminal::wait() {
    if (curses_ == nullptr) {
        // Nobody can answer; going on would only spin.
        std::exit(128 + SIGHUP);
    }
    for (;;) {
        leaveOnSignal();
        render();
        if (const auto key = lookForKey()) {
            return *key;
        }
        awaitInput(WakeUpMs);
    }
}

std::optional<Key> Terminal::lookForKey() {
    auto key = takeKey();
    if (!key) {
        awaitInput(0);
    }
    return key;
}

void Terminal::sound(int, int) {
    if (curses_ != nullptr) {
        beep();
    }
}

std::optional<Key> Terminal::takeKey() {
    for (;;) {
        while (const auto event = decoder_.take()) {
            if (event->resized) {
                // A region set for the old size would confine scrolling to part of the screen.
                writeToTerminal(wholeScrollRegion());
                fitToSize();
                continue;
            }
            // Keys typed at a screen the user cannot see are refused, not acted on.
            if (tooSmall_) {
                beep();
                continue;
            }
            return event->key;
        }
        wtimeout(stdscr, decoder_.waiting() ? EscapeDelayMs : 0);
        const int input = wgetch(stdscr);
        if (input == ERR) {
            if (!decoder_.waiting()) {
                return std::nullopt;
            }
            decoder_.delayPassed();
        } else if (input == KEY_RESIZE) {
            decoder_.resized();
        } else if (input >= 0 && input <= 0xFF) {
            decoder_.feed(static_cast<std::uint8_t>(input));
        }
    }
}

void Terminal::awaitInput(int milliseconds) {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (::poll(&input, 1, milliseconds) > 0 &&
        (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
        // The terminal has gone away: nobody is left to press a key.
        leave(SIGHUP);
    }
}

void Terminal::leaveOnSignal() {
    if (const int signal = terminal_guard::pendingSignal(); signal != 0) {
        leave(signal);
    }
}

void Terminal::leave(int signal) {
    stop();
    std::exit(128 + signal);
}

} // namespace platform
