#pragma once

#include "kinship/relationship_word.hpp"
#include "platform/fixed_text.hpp"

#include <cstdint>
#include <optional>

namespace options {

// What the report does with the bracketed parts of a comment.
enum class BracketedComments { Removed, BracesBlanked, AsStored };

// The report options as one report run uses them, decoded afresh from the option string at
// its start. The run may switch some of them on for itself (the column layout does), which
// never reaches the option string.
struct ReportOptions {
    bool PRID = false;
    bool PPID = false;
    bool PSND = false;
    bool PREL = false;
    bool PSEX = false;
    bool PAGE = false;
    bool ageOnlyWhenDied = false; // PAGE "D"
    bool PBDT = false;
    bool PMDT = false;
    bool PDDT = false;
    bool PNCH = false;
    bool POCC = false;
    bool PPLN = false;
    bool PRES = false;
    bool PCOM = false;
    bool marriageComments = false; // PCOM "A"
    BracketedComments PBKT = BracketedComments::Removed;
    bool PSPN = false;
    bool everyMarriage = false; // PSPN "A"
    int NFW = 0;
    bool SNF = false;
    bool SNC = false;
    bool husbandSurnameFlag = false;
    int OFW = 0;
    kinship::CousinRule RUL = kinship::CousinRule::Common;
    bool BBT = false;
    bool PPG = false;
    std::int16_t FPG = 0;
    std::int16_t PW = 0;
    int IMG = 0;
    int OMG = 0;
    int BT = 0;
    int BH = 0;
    int BF = 0;
    int BB = 0;
};

// Decodes the option string. `indexHusbandSurname` is the INDEX file's own flag when the list
// is in INDEX order: the file then decides whether women are shown under their husbands'
// surnames, and HSN is not read.
ReportOptions decodeReportOptions(const platform::FixedText& optionString,
                                  std::optional<bool> indexHusbandSurname = std::nullopt);

} // namespace options
