/*
 * Works out who is related to a root person and through which ancestors, as lists ready for the
 * work file writer. Parent links come into a Lineage from a family in memory or from a NAME file,
 * and ChildIndex turns them round into children per parent. Builder then climbs from the root one
 * generation of ancestors at a time and goes down again through their children, sharing its flags
 * between generations so that nearer lists claim a person first. The limits of the file can cut
 * this short, and shortfallLines puts into words what was left out.
 */
#include "dbkit/work_builder.hpp"

#include "database/name_file.hpp"
#include "database/name_record.hpp"
#include "database/work_records.hpp"
#include "dbkit/encoded.hpp"
#include "dbkit/whole_file.hpp"
#include "platform/shown_text.hpp"

#include <algorithm>
#include <utility>

namespace dbkit {
namespace {

// The relative index packs the common ancestor's generation in 7 bits and the individual's in 8.
constexpr int FarthestAncestor = -127;
constexpr int FarthestGeneration = 255;

// Every parent's children in ID order, as one array of offsets into another.
class ChildIndex {
  public:
    // Counts each parent's children, turns the counts into offsets and then drops each child into
    // its parent's range. In a table of 5 entries where only 3 and 4 have a parent, father 1,
    // start_ becomes 0 0 2 2 2 2, so parent 1 owns children_[0] and children_[1], which hold 3 and
    // 4.
    explicit ChildIndex(const Lineage& lineage) : start_(lineage.father.size() + 1, 0) {
        const auto n = lineage.father.size();
        // Both passes go through this, so the counts and the fills agree. Parents outside the
        // table are ignored, and a person whose two parent links are the same ID is counted once.
        auto parentsOf = [&](std::size_t id, auto&& use) {
            const auto father = lineage.father[id];
            const auto mother = lineage.mother[id];
            if (father > 0 && static_cast<std::size_t>(father) < n) {
                use(father);
            }
            if (mother > 0 && mother != father && static_cast<std::size_t>(mother) < n) {
                use(mother);
            }
        };
        for (std::size_t id = 1; id < n; ++id) {
            // The count is kept one place above the parent, so that after the running sum
            // start_[parent] is where the range begins and start_[parent + 1] where it ends.
            parentsOf(id, [&](std::int16_t parent) { ++start_[parent + 1]; });
        }
        for (std::size_t i = 1; i < start_.size(); ++i) {
            start_[i] += start_[i - 1];
        }
        children_.resize(start_.back());
        // The copy serves as write positions, since start_ must keep the offsets. Taking the IDs
        // in rising order is what leaves each range sorted.
        auto fill = start_;
        for (std::size_t id = 1; id < n; ++id) {
            parentsOf(id, [&](std::int16_t parent) {
                children_[fill[parent]++] = static_cast<std::int16_t>(id);
            });
        }
    }

    // The parent must be an ID of the table: both offsets are read without a check.
    template <typename Visit> void forEachChild(std::int16_t parent, Visit&& visit) const {
        for (auto i = start_[parent]; i < start_[parent + 1]; ++i) {
            visit(children_[i]);
        }
    }

  private:
    std::vector<std::size_t> start_;
    std::vector<std::int16_t> children_;
};

// Good for one run, which moves built_ out and leaves the flags set. ancestor_ marks those already
// reached on the climb, placed_ those already found for some list, and listed_ those already
// counted in individuals.
class Builder {
  public:
    explicit Builder(const Lineage& lineage)
        : lineage_(lineage), children_(lineage), placed_(lineage.father.size(), false),
          ancestor_(lineage.father.size(), false), listed_(lineage.father.size(), false) {}

    BuiltWork run(std::int16_t root) {
        built_.spec.rootId = root;
        built_.spec.stamp = lineage_.stamp;
        // A root outside the table still gets a list with one block that holds its ID, and
        // individuals stays 0.
        if (!isId(root)) {
            built_.spec.lists.push_back({0, {{root}}});
            return std::move(built_);
        }
        // Marking the root as an ancestor too keeps parent links that lead back to the root from
        // sending the climb round in a loop.
        ancestor_[root] = true;
        if (!add(descendants({{root}}, 0))) {
            return std::move(built_);
        }
        std::vector<std::int16_t> level{root};
        for (int generation = -1; !level.empty(); --generation) {
            if (generation < FarthestAncestor) {
                stop(generation, "the relationship words count no more than " +
                                     std::to_string(-FarthestAncestor) + " generations up");
                break;
            }
            std::vector<std::vector<std::int16_t>> couples;
            std::vector<std::int16_t> above;
            for (const auto id : level) {
                std::vector<std::int16_t> couple;
                for (const auto parent : {lineage_.father[id], lineage_.mother[id]}) {
                    // The test is on ancestor_ and not placed_, because an ancestor who already
                    // stands in a nearer list as a descendant still needs a list from which his
                    // other relatives are reached. One reached by two lines goes with the first,
                    // so a couple may hold one person or none.
                    if (isId(parent) && !ancestor_[parent]) {
                        ancestor_[parent] = true;
                        couple.push_back(parent);
                    }
                }
                if (!couple.empty()) {
                    // Copied before the couple is moved away, as these people are the level whose
                    // parents the next round looks up.
                    above.insert(above.end(), couple.begin(), couple.end());
                    couples.push_back(std::move(couple));
                }
            }
            // An empty generation must not reach add, which reads the first list when it reports a
            // limit.
            if (!couples.empty() && !add(descendants(std::move(couples), generation))) {
                return std::move(built_);
            }
            level = std::move(above);
        }
        return std::move(built_);
    }

  private:
    bool isId(std::int16_t id) const {
        return id > 0 && static_cast<std::size_t>(id) < lineage_.father.size();
    }

    // One list per couple of the generation: the couple, then each generation below of those
    // not yet placed. The couples go down side by side, a generation at a time, so that each
    // relative is placed by the couple that reaches him in the fewest steps (the first couple
    // on a tie), whatever the order of the couples.
    std::vector<WorkList> descendants(std::vector<std::vector<std::int16_t>> couples,
                                      int generation) {
        std::vector<WorkList> lists(couples.size());
        // All couples are marked before any of them goes down, so no member of one couple turns up
        // as a descendant of another.
        for (std::size_t i = 0; i < couples.size(); ++i) {
            lists[i].ancestorGeneration = static_cast<std::int16_t>(generation);
            for (const auto id : couples[i]) {
                placed_[id] = true;
            }
            lists[i].blocks.push_back(std::move(couples[i]));
        }
        // Depth is counted from the root's generation: for grandparents, generation -2, the first
        // block below is at -1, the next at 0.
        for (int depth = generation + 1;; ++depth) {
            bool found = false;
            for (auto& list : lists) {
                // An empty last block means this list has run out while others may still go on.
                if (list.blocks.back().empty()) {
                    continue;
                }
                std::vector<std::int16_t> below;
                for (const auto id : list.blocks.back()) {
                    children_.forEachChild(id, [&](std::int16_t child) {
                        if (!placed_[child]) {
                            // Marked as soon as it is found, so a child of both members of a
                            // couple is taken once, and a couple later in this round cannot take
                            // it again.
                            placed_[child] = true;
                            below.push_back(child);
                        }
                    });
                }
                found = found || !below.empty();
                // Children found at depth 256 are dropped. Since found is already set by then, the
                // depth test after the loop is what ends the descent.
                if (!below.empty() && depth > FarthestGeneration) {
                    cutBelow();
                    below.clear();
                }
                list.blocks.push_back(std::move(below));
            }
            if (!found || depth > FarthestGeneration) {
                break;
            }
        }
        for (auto& list : lists) {
            // A list stops growing at its first empty block, so empty ones occur only at the end.
            // Block 0 is kept in any case.
            while (list.blocks.size() > 1 && list.blocks.back().empty()) {
                list.blocks.pop_back();
            }
        }
        return lists;
    }

    // Adds the lists of one generation when all their records still have numbers; otherwise
    // notes where the file stops.
    bool add(std::vector<WorkList> lists) {
        // Must count as the writer lays the file out: a list with a couple and three children
        // needs 1 + (1 + 2) + (1 + 3) = 8 records.
        long needed = 0;
        for (const auto& list : lists) {
            needed += 1; // the list head
            for (const auto& block : list.blocks) {
                needed += 1 + static_cast<long>(block.size());
            }
        }
        // Tested before any list is kept, so a generation goes in whole or not at all.
        if (records_ + needed > MostNumbered) {
            stop(lists.front().ancestorGeneration, "its records would pass the " +
                                                       std::to_string(MostNumbered) +
                                                       " a 16-bit record number can reach");
            return false;
        }
        records_ += needed;
        for (auto& list : lists) {
            for (const auto& block : list.blocks) {
                for (const auto id : block) {
                    // A person can stand in two lists, so the block sizes cannot simply be added
                    // up.
                    if (isId(id) && !listed_[static_cast<std::size_t>(id)]) {
                        listed_[static_cast<std::size_t>(id)] = true;
                        ++built_.individuals;
                    }
                }
            }
            built_.spec.lists.push_back(std::move(list));
        }
        return true;
    }

    void cutBelow() {
        built_.stoppedBelow = FarthestGeneration + 1;
        built_.shortfallBelow = "the relationship words count no more than " +
                                std::to_string(FarthestGeneration) + " generations down";
    }

    void stop(int generation, std::string why) {
        built_.stoppedBefore = generation;
        built_.shortfall = std::move(why);
    }

    const Lineage& lineage_;
    ChildIndex children_;
    std::vector<bool> placed_;
    std::vector<bool> ancestor_;
    std::vector<bool> listed_;
    // Starts with the records that precede the first list head, the same base the writer counts
    // from.
    long records_ = database::work_layout::FirstListHeadRecord - 1;
    BuiltWork built_;
};

} // namespace

// Relies on the people being in ID order from 1: a new Lineage already holds its unused entry 0,
// so the first person lands at index 1.
Lineage lineageOf(const Family& family, const database::FileStamp& stamp) {
    Lineage lineage;
    lineage.stamp = stamp;
    lineage.father.reserve(family.people.size() + 1);
    lineage.mother.reserve(family.people.size() + 1);
    for (const auto& person : family.people) {
        lineage.father.push_back(person.fatherId);
        lineage.mother.push_back(person.motherId);
    }
    return lineage;
}

std::optional<Lineage> readLineage(const std::filesystem::path& nameFile, std::string& error) {
    namespace nl = database::name_layout;
    // Read whole: the parent links of every record are wanted, and one read is the fastest.
    const auto text = readWholeFile(nameFile, error);
    if (!text) {
        return std::nullopt;
    }
    const platform::ByteSpan all(reinterpret_cast<const std::uint8_t*>(text->data()), text->size());
    // Records count from 1. One beyond the end comes back as an empty span and one cut off by the
    // end as a shorter span, so nothing is read outside the text.
    auto record = [&](std::size_t n) {
        const std::size_t start = (n - 1) * nl::RecordLength;
        return start >= all.size() ? platform::ByteSpan()
                                   : all.subspan(start, std::min<std::size_t>(nl::RecordLength,
                                                                              all.size() - start));
    };
    const auto header = database::NameHeader::from(record(1));
    // The type is tested before the damage check, so that a file of another kind is reported as
    // such.
    if (header.fileType != nl::FileType) {
        error = platform::shown(nameFile) + " is no NAME file";
        return std::nullopt;
    }
    // The program refuses such a file, so a work file made from it would be no use.
    if (const auto fault = database::nameFileFault(text->size(), header); !fault.empty()) {
        error = platform::shown(nameFile) + " is a damaged NAME file: " + fault;
        return std::nullopt;
    }
    Lineage lineage;
    lineage.stamp = header.fileStamp;
    // A negative count is taken as 0, which leaves just the unused entry.
    const auto count = static_cast<std::size_t>(std::max<std::int16_t>(header.individualCount, 0));
    lineage.father.resize(count + 1, 0);
    lineage.mother.resize(count + 1, 0);
    // Record 1 is the header, so individual 5 is read from record 6.
    for (std::size_t id = 1; id <= count; ++id) {
        const auto person = database::IndividualRecord::from(record(id + 1));
        lineage.father[id] = person.fatherId;
        lineage.mother[id] = person.motherId;
    }
    return lineage;
}

// The two limits are independent, so both lines can appear for one file.
std::vector<std::string> shortfallLines(const BuiltWork& built) {
    std::vector<std::string> lines;
    if (built.stoppedBefore != 0) {
        lines.push_back("stops before generation " + std::to_string(built.stoppedBefore) + ": " +
                        built.shortfall);
    }
    if (built.stoppedBelow != 0) {
        lines.push_back("leaves out generation " + std::to_string(built.stoppedBelow) +
                        " and below: " + built.shortfallBelow);
    }
    return lines;
}

BuiltWork buildWork(const Lineage& lineage, std::int16_t root) {
    return Builder(lineage).run(root);
}

} // namespace dbkit
