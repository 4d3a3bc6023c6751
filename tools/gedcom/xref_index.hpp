#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace gedcom {

// Records of one kind by their cross-reference: a sorted table searched by halves, a third of
// the size of a hash map of a large file's records.
class XrefIndex {
  public:
    void add(std::string_view xref, std::uint32_t record) { entries_.emplace_back(xref, record); }

    // Sorts the table once all are added; of records with one xref the first added stays.
    void seal() {
        std::stable_sort(entries_.begin(), entries_.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        entries_.erase(std::unique(entries_.begin(), entries_.end(),
                                   [](const auto& a, const auto& b) { return a.first == b.first; }),
                       entries_.end());
        entries_.shrink_to_fit();
    }

    std::optional<std::uint32_t> find(std::string_view xref) const {
        const auto at =
            std::lower_bound(entries_.begin(), entries_.end(), xref,
                             [](const auto& entry, std::string_view x) { return entry.first < x; });
        if (at == entries_.end() || at->first != xref) {
            return std::nullopt;
        }
        return at->second;
    }

  private:
    std::vector<std::pair<std::string_view, std::uint32_t>> entries_;
};

} // namespace gedcom
