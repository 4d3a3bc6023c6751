/*
 * Decodes the option string into a fresh ReportOptions for one run. Small readers fetch a letter
 * by position and test it for 'Y' or turn it into a digit. Options with a third letter become a
 * pair of flags or an enum, and unrecognised letters fall back to the off or default choice.
 */
#include "options/report_options.hpp"

#include "options/option_string.hpp"

namespace options {

ReportOptions decodeReportOptions(const platform::FixedText& optionString,
                                  std::optional<bool> indexHusbandSurname) {
    namespace at = option_layout;
    const auto letter = [&](int position) { return optionChar(optionString, position); };
    // Only a capital 'Y' counts; 'y' or a blank is no.
    const auto yes = [&](int position) { return letter(position) == 'Y'; };
    // '7' gives 7; a non-digit gives 0, just as '0' does.
    const auto digit = [&](int position) {
        const char c = letter(position);
        return c >= '0' && c <= '9' ? c - '0' : 0;
    };

    ReportOptions o;
    o.PRID = yes(at::PRID);
    o.PPID = yes(at::PPID);
    o.PSND = yes(at::PSND);
    o.PREL = yes(at::PREL);
    o.PSEX = yes(at::PSEX);
    // Set before PAGE, which is built from it: 'D' turns both on, 'Y' only PAGE.
    o.ageOnlyWhenDied = letter(at::PAGE) == 'D';
    o.PAGE = yes(at::PAGE) || o.ageOnlyWhenDied;
    o.PBDT = yes(at::PBDT);
    o.PMDT = yes(at::PMDT);
    o.PDDT = yes(at::PDDT);
    o.PNCH = yes(at::PNCH);
    o.POCC = yes(at::POCC);
    o.PPLN = yes(at::PPLN);
    o.PRES = yes(at::PRES);
    o.marriageComments = letter(at::PCOM) == 'A';
    o.PCOM = yes(at::PCOM) || o.marriageComments;
    switch (letter(at::PBKT)) {
    case 'Y':
        o.PBKT = BracketedComments::BracesBlanked;
        break;
    case 'S':
        o.PBKT = BracketedComments::AsStored;
        break;
    default:
        o.PBKT = BracketedComments::Removed;
        break;
    }
    o.everyMarriage = letter(at::PSPN) == 'A';
    o.PSPN = yes(at::PSPN) || o.everyMarriage;
    o.NFW = optionByte(optionString, at::NFW);
    o.SNF = yes(at::SNF);
    o.SNC = yes(at::SNC);
    // A passed false still overrides 'Y' at HSN; only nullopt falls back to it.
    o.husbandSurnameFlag = indexHusbandSurname.value_or(yes(at::HSN));
    o.OFW = optionByte(optionString, at::OFW);
    o.RUL = letter(at::RUL) == '2' ? kinship::CousinRule::Civil : kinship::CousinRule::Common;
    o.BBT = yes(at::BBT);
    o.PPG = yes(at::PPG);
    o.FPG = optionInt16(optionString, at::FPG);
    o.PW = optionInt16(optionString, at::PW);
    o.IMG = optionByte(optionString, at::IMG);
    o.OMG = optionByte(optionString, at::OMG);
    o.BT = digit(at::BT);
    o.BH = digit(at::BH);
    o.BF = digit(at::BF);
    o.BB = digit(at::BB);
    return o;
}

} // namespace options
