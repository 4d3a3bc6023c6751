// A stand-in program for the terminal tests: paints a screen that shows every character and
// colour, and writes each key it is given as the program would see it.
#include "platform/screen_buffer.hpp"
#include "platform/terminal.hpp"

#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <thread>

namespace {

constexpr int KeyRow = 20;

void paintTestScreen(platform::ScreenBuffer& screen) {
    screen.setAttribute(0x1F);
    screen.write(1, 1, " terminal probe ");
    for (int byte = 0; byte < 256; ++byte) {
        screen.put(3 + byte / 32, 1 + byte % 32, static_cast<std::uint8_t>(byte), 0x07);
    }
    for (int colour = 0; colour < 16; ++colour) {
        screen.put(12, 1 + colour, static_cast<std::uint8_t>("0123456789ABCDEF"[colour]),
                   static_cast<std::uint8_t>(colour | 0x70 * (colour == 0)));
        screen.put(13, 1 + colour, ' ', static_cast<std::uint8_t>((colour & 7) << 4));
    }
    screen.put(12, 18, 'B', 0x9E); // blinking yellow on blue
    screen.setAttribute(0x07);
    screen.write(25, 1, "Q quits");
    screen.put(25, 80, '#', 0x07); // the bottom right cell is the one terminals scroll on
    screen.write(KeyRow, 1, "key 0: none");
    screen.moveCursor(KeyRow, 1);
    screen.showCursor(true);
}

void showKey(platform::ScreenBuffer& screen, int count, platform::Key key) {
    const std::string text = "key " + std::to_string(count) + ": " +
                             (key.extended ? "scan " : "char ") + std::to_string(key.code);
    screen.setAttribute(0x07);
    screen.write(KeyRow, 1, std::string(80, ' '));
    screen.write(KeyRow, 1, text);
}

} // namespace

int main(int argc, char** argv) {
    const bool polling = argc > 1 && std::string_view(argv[1]) == "poll";
    platform::ScreenBuffer screen;
    platform::Terminal terminal(screen);
    paintTestScreen(screen);
    std::string error;
    if (!terminal.start(error)) {
        std::fprintf(stderr, "terminal_probe: %s\n", error.c_str());
        return 2;
    }
    for (int count = 1;; ++count) {
        auto key = polling ? terminal.poll() : terminal.wait();
        while (!key) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            key = terminal.poll();
        }
        if (key->isChar('Q')) {
            break;
        }
        if (key->isChar('b')) {
            terminal.sound(440, 2);
        }
        // Gives the terminal back and takes it again, as a failed hand-over does.
        if (key->isChar('r')) {
            terminal.stop();
            std::puts("between runs");
            if (!terminal.start(error)) {
                std::fprintf(stderr, "terminal_probe: %s\n", error.c_str());
                return 2;
            }
        }
        showKey(screen, count, *key);
    }
    terminal.stop();
    std::puts("probe stopped");
    return 0;
}
