#pragma once

#include "platform/colour_mapping.hpp"
#include "platform/key_decoding.hpp"
#include "platform/keys.hpp"
#include "platform/screen_buffer.hpp"
#include "platform/tone.hpp"

#include <array>
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <utility>

struct screen; // curses' SCREEN, opaque outside the backend

namespace platform {

// The screen buffer shown on a real terminal through curses, the keyboard read from it as PC
// keys and the tone as its bell. The buffer stays the truth: rendering sends only the rows that
// changed and never reads anything back.
class Terminal final : public KeySource, public ToneDevice {
  public:
    // The terminal on standard input and output, of the type $TERM names.
    explicit Terminal(ScreenBuffer& screen);
    ~Terminal() override;
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    // Takes over the terminal. Fails with a reason, and without writing to the terminal, when
    // there is none or it cannot show the screen.
    bool start(std::string& error);
    // Gives the terminal back exactly as it was.
    void stop();
    bool started() const { return curses_ != nullptr; }

    // SIGINT, SIGTERM and SIGHUP end the program here with status 128 + the signal, after the
    // terminal has been given back; so does a terminal that has gone away. A terminal that is
    // not started has no keys: poll finds none, and wait ends the program as a lost terminal
    // does.
    std::optional<Key> poll() override;
    Key wait() override;
    void sound(int hertz, int ticks) override;

  private:
    struct CellStyle {
        unsigned long attributes = 0;
        short pair = 0;
        bool known = false;
    };
    struct ShownCursor {
        bool visible = false;
        int row = 0;
        int column = 0;
        friend bool operator==(ShownCursor, ShownCursor) = default;
    };

    bool useUnicodeCharacters(std::string& error);
    static bool checkTerminalType(const std::string& type, std::string& error);
    void setUpModes();
    void render();
    void paintRow(int row);
    const CellStyle& styleFor(std::uint8_t attribute);
    short pairFor(int foreground, int background);
    void fitToSize();
    void showSizeNotice();
    std::optional<Key> takeKey();
    // A key taken from what the terminal has sent, without waiting for more.
    std::optional<Key> lookForKey();
    // Waits up to `milliseconds` for input; a terminal that has gone away ends the program.
    void awaitInput(int milliseconds);
    void leaveOnSignal();
    [[noreturn]] void leave(int signal);

    ScreenBuffer& screen_;
    ::screen* curses_ = nullptr;
    std::string savedLocale_;
    ColourDepth depth_ = ColourDepth::Monochrome;
    KeyDecoder decoder_;
    std::array<CellStyle, 256> styles_{};
    std::map<std::pair<int, int>, short> pairs_;
    int nextPair_ = 1;
    bool tooSmall_ = false;
    std::optional<ShownCursor> shownCursor_;
    // When poll last found the terminal silent.
    std::chrono::steady_clock::time_point lastSilentLook_{};
};

} // namespace platform
