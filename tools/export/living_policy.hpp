#pragma once

#include "export/export_set.hpp"

#include <optional>
#include <string_view>

namespace exports {

// What an export does with those who may be alive (ExportPerson::mayBeAlive).
enum class LivingPolicy {
    Keep,     // everything as it stands
    Mask,     // "Living" for the given names; no dates, places, addresses, phone or notes
    LeaveOut, // not exported, and no link leads to them
};

std::optional<LivingPolicy> livingPolicyNamed(std::string_view word);

// Applies the policy to the set; a marriage with a masked partner loses its date, place,
// address and notes too.
void applyLivingPolicy(ExportSet& set, LivingPolicy policy);

} // namespace exports
