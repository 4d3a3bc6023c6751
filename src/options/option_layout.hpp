#pragma once

#include <array>
#include <string_view>

namespace options {

// How an option is held in the option string: the character itself, one character whose
// code is the number, or two characters holding a 16-bit number low byte first.
enum class OptionKind { Character, Byte, Int16 };

// Where each option lives in the option string. Positions count from 1, as the option pages
// count them; an int16 option takes its position and the next. The editor, the option file
// and the report's decoding all go through these names.
namespace option_layout {
inline constexpr int Length = 34;

inline constexpr int PRID = 1;
inline constexpr int PPID = 2;
inline constexpr int PSND = 3;
inline constexpr int PREL = 4;
inline constexpr int PSEX = 5;
inline constexpr int PAGE = 6;
inline constexpr int PBDT = 7;
inline constexpr int PMDT = 8;
inline constexpr int PDDT = 9;
inline constexpr int PNCH = 10;
inline constexpr int POCC = 11;
inline constexpr int PPLN = 12;
inline constexpr int PRES = 13;
inline constexpr int PCOM = 14;
inline constexpr int PBKT = 15;
inline constexpr int PSPN = 16;
inline constexpr int NFW = 17;
inline constexpr int SNF = 18;
inline constexpr int SNC = 19;
inline constexpr int HSN = 20;
inline constexpr int OFW = 21;
inline constexpr int RUL = 22;
inline constexpr int BBT = 23;
inline constexpr int PPG = 24;
inline constexpr int FPG = 25;
inline constexpr int PW = 27;
inline constexpr int IMG = 29;
inline constexpr int OMG = 30;
inline constexpr int BT = 31;
inline constexpr int BH = 32;
inline constexpr int BF = 33;
inline constexpr int BB = 34;
} // namespace option_layout

// One option: its field name on the option pages, where it lives, how it is held and its
// default (a character's code, or the number).
struct OptionField {
    std::string_view name;
    int position;
    OptionKind kind;
    int defaultValue;
};

inline constexpr int OptionCount = 32;

// Every option once, in the order of the string. The page width's default stands in for the
// printer's forms width, which replaces it when the defaults are built.
inline constexpr std::array<OptionField, OptionCount> OptionFields = {{
    {"PRID", option_layout::PRID, OptionKind::Character, 'Y'},
    {"PPID", option_layout::PPID, OptionKind::Character, 'N'},
    {"PSND", option_layout::PSND, OptionKind::Character, 'N'},
    {"PREL", option_layout::PREL, OptionKind::Character, 'N'},
    {"PSEX", option_layout::PSEX, OptionKind::Character, 'N'},
    {"PAGE", option_layout::PAGE, OptionKind::Character, 'Y'},
    {"PBDT", option_layout::PBDT, OptionKind::Character, 'Y'},
    {"PMDT", option_layout::PMDT, OptionKind::Character, 'Y'},
    {"PDDT", option_layout::PDDT, OptionKind::Character, 'Y'},
    {"PNCH", option_layout::PNCH, OptionKind::Character, 'Y'},
    {"POCC", option_layout::POCC, OptionKind::Character, 'N'},
    {"PPLN", option_layout::PPLN, OptionKind::Character, 'N'},
    {"PRES", option_layout::PRES, OptionKind::Character, 'Y'},
    {"PCOM", option_layout::PCOM, OptionKind::Character, 'A'},
    {"PBKT", option_layout::PBKT, OptionKind::Character, 'S'},
    {"PSPN", option_layout::PSPN, OptionKind::Character, 'A'},
    {"NFW", option_layout::NFW, OptionKind::Byte, 35},
    {"SNF", option_layout::SNF, OptionKind::Character, 'Y'},
    {"SNC", option_layout::SNC, OptionKind::Character, 'Y'},
    {"HSN", option_layout::HSN, OptionKind::Character, 'N'},
    {"OFW", option_layout::OFW, OptionKind::Byte, 15},
    {"RUL", option_layout::RUL, OptionKind::Character, '1'},
    {"BBT", option_layout::BBT, OptionKind::Character, 'Y'},
    {"PPG", option_layout::PPG, OptionKind::Character, 'N'},
    {"FPG", option_layout::FPG, OptionKind::Int16, 1},
    {"PW", option_layout::PW, OptionKind::Int16, 80},
    {"IMG", option_layout::IMG, OptionKind::Byte, 8},
    {"OMG", option_layout::OMG, OptionKind::Byte, 0},
    {"BT", option_layout::BT, OptionKind::Character, '2'},
    {"BH", option_layout::BH, OptionKind::Character, '1'},
    {"BF", option_layout::BF, OptionKind::Character, '1'},
    {"BB", option_layout::BB, OptionKind::Character, '3'},
}};

inline constexpr int optionWidth(OptionKind kind) {
    return kind == OptionKind::Int16 ? 2 : 1;
}

// The table covers the string exactly, each option right after the one before.
consteval bool optionFieldsCoverTheString() {
    int next = 1;
    for (const auto& field : OptionFields) {
        if (field.position != next) {
            return false;
        }
        next += optionWidth(field.kind);
    }
    return next == option_layout::Length + 1;
}
static_assert(optionFieldsCoverTheString());

// The option of that field name, or none.
constexpr const OptionField* optionNamed(std::string_view name) {
    for (const auto& field : OptionFields) {
        if (field.name == name) {
            return &field;
        }
    }
    return nullptr;
}

} // namespace options
