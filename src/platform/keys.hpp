#pragma once

#include <cstdint>
#include <optional>

namespace platform {

// PC scan codes of the extended keys the program knows.
namespace scan {
inline constexpr int ShiftTab = 15;
inline constexpr int F1 = 59;
inline constexpr int F2 = 60;
inline constexpr int F3 = 61;
inline constexpr int F4 = 62;
inline constexpr int F5 = 63;
inline constexpr int F6 = 64;
inline constexpr int F7 = 65;
inline constexpr int F8 = 66;
inline constexpr int F9 = 67;
inline constexpr int F10 = 68;
inline constexpr int Home = 71;
inline constexpr int Up = 72;
inline constexpr int PgUp = 73;
inline constexpr int Left = 75;
inline constexpr int Right = 77;
inline constexpr int End = 79;
inline constexpr int Down = 80;
inline constexpr int PgDn = 81;
inline constexpr int Ins = 82;
inline constexpr int Del = 83;
inline constexpr int AltF2 = 105;
inline constexpr int CtrlEnd = 117;
inline constexpr int CtrlPgDn = 118;
inline constexpr int CtrlPgUp = 132;
} // namespace scan

inline constexpr int EscapeChar = 27;
inline constexpr int EnterChar = 13;

// A key press: an ordinary character (1 to 255, code page 437) or an extended key named by
// its PC scan code.
struct Key {
    bool extended = false;
    int code = 0;

    static constexpr Key character(int c) { return Key{false, c}; }
    static constexpr Key scanCode(int s) { return Key{true, s}; }

    constexpr bool isChar(int c) const { return !extended && code == c; }
    constexpr bool isScan(int s) const { return extended && code == s; }
    constexpr bool isEscape() const { return isChar(EscapeChar); }

    friend constexpr bool operator==(Key, Key) = default;
};

class KeySource {
  public:
    virtual ~KeySource() = default;
    // A key if one is waiting, without waiting for one.
    virtual std::optional<Key> poll() = 0;
    // Waits as long as it takes for the next key.
    virtual Key wait() = 0;
};

} // namespace platform
