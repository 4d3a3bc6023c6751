/*
 * Finds individuals who are their own ancestors by a depth-first walk up the father and mother
 * links. checkPedigreeLoops() keeps the current line of ancestors in a vector instead of
 * recursing, so a long line does not use up the call stack. A parent who is still on that line
 * closes a loop, which loopText() puts into words from the same vector.
 */
#include "pedigree_loops.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace qdb {
namespace {

// A loop longer than this is shown by its first steps only.
constexpr std::size_t ShownSteps = 8;

// OnPath marks those on the current line; Done marks those whose ancestors are all walked, which
// need no second visit.
enum class Walk : std::uint8_t { NotYet, OnPath, Done };

// parentsTried is both the next parent to try (0 father, 1 mother) and, less one, the parent
// through which the path went on.
struct Step {
    int id;
    int parentsTried = 0;
};

int parentOf(const NameContext& names, int id, int which) {
    const auto& r = names.individual(id);
    return which == 0 ? r.fatherId : r.motherId;
}

const char* parentWord(int which) {
    return which == 0 ? "father" : "mother";
}

// The loop from path[from] up through the rest of the path, whose last step leads back to it;
// each step is the parent its individual tried last.
std::string loopText(const NameContext& names, const std::vector<Step>& path, std::size_t from) {
    auto parentWordAt = [&](std::size_t i) { return parentWord(path[i].parentsTried - 1); };
    const int first = path[from].id;
    if (from + 1 == path.size()) {
        return names.label(first) + " is their own " + parentWordAt(from);
    }
    std::string text = names.label(first) + " is their own ancestor: ";
    for (std::size_t i = from; i < path.size(); ++i) {
        // A loop of nine steps shows eight and then ", ...".
        if (i - from == ShownSteps) {
            return text + ", ...";
        }
        const int parent = i + 1 < path.size() ? path[i + 1].id : first;
        text += (i == from ? "" : ", ") + std::to_string(path[i].id) + " has " + parentWordAt(i) +
                ' ' + std::to_string(parent);
    }
    return text;
}

} // namespace

void checkPedigreeLoops(const NameContext& names, DumpOutput& dump) {
    // Indexed by ID, so there is one place more than there are individuals and place 0 stays
    // unused.
    std::vector<Walk> state(static_cast<std::size_t>(names.count()) + 1, Walk::NotYet);
    std::vector<std::size_t> placeOnPath(state.size(), 0);
    std::vector<Step> path;
    for (int start = 1; start <= names.count(); ++start) {
        if (state[static_cast<std::size_t>(start)] != Walk::NotYet) {
            continue;
        }
        state[static_cast<std::size_t>(start)] = Walk::OnPath;
        placeOnPath[static_cast<std::size_t>(start)] = 0;
        path.push_back({start});
        while (!path.empty()) {
            auto& top = path.back();
            if (top.parentsTried == 2) {
                state[static_cast<std::size_t>(top.id)] = Walk::Done;
                path.pop_back();
                continue;
            }
            // Counted up before the parent is looked at, as loopText() takes the last parent tried
            // from it. If 1 has father 2 and 2 has mother 1, the counts are 1 and 2 when the loop
            // is found, giving "1 has father 2, 2 has mother 1".
            const int which = top.parentsTried++;
            const int parent = parentOf(names, top.id, which);
            if (!names.hasId(parent)) {
                continue; // none, or past the end and noted as such
            }
            const auto at = static_cast<std::size_t>(parent);
            if (state[at] == Walk::OnPath) {
                dump.damage("pedigree loop: " + loopText(names, path, placeOnPath[at]));
            } else if (state[at] == Walk::NotYet) {
                state[at] = Walk::OnPath;
                placeOnPath[at] = path.size();
                // push_back() may move the vector's contents, so `top` must not be used after
                // this.
                path.push_back({parent});
            }
        }
    }
}

} // namespace qdb
