#include "report/line_makers.hpp"

#include "platform/quiet_thread.hpp"
#include "platform/work_shares.hpp"
#include "report/listed_lines.hpp"

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

namespace report {
namespace {

// Beyond this the caller's paging and the save's writing, not the making, set the pace.
constexpr int MostThreads = 4;

// The report's run over a thread's own copy of the database, whose record buffers and chain
// walks every read changes.
struct Maker {
    explicit Maker(const ReportRun& model) : db(model.db), run(db, model) {}
    database::Database db;
    ReportRun run;
};

} // namespace

LineMaking LineMaking::forThisMachine() {
    LineMaking making;
    making.threads = std::clamp(platform::usableProcessors() - 1, 0, MostThreads);
    return making;
}

void makeLinesInOrder(ReportRun& run, std::span<const std::int16_t> listed,
                      const LineMaking& making, const std::function<bool(const MadeLines&)>& take) {
    const auto shareSize = static_cast<std::size_t>(std::max(making.shareSize, 1));
    const int shares = static_cast<int>((listed.size() + shareSize - 1) / shareSize);
    // The caller makes shares too, while the next one to send is not made yet.
    const int threads = 1 + std::clamp(making.threads, 0, std::max(shares - 1, 0));
    // Two slots of lines a thread of its own, one being made while the other waits to be sent:
    // the caller mostly sends.
    std::vector<MadeLines> slots(2 * static_cast<std::size_t>(std::max(threads - 1, 1)));
    // Every copy is made before any thread starts, while nothing else reads the model's database.
    std::vector<std::unique_ptr<Maker>> makers;
    makers.reserve(static_cast<std::size_t>(threads - 1));
    std::atomic<bool> stop{false};
    for (int i = 1; i < threads; ++i) {
        makers.push_back(std::make_unique<Maker>(run));
        makers.back()->run.stop = &stop;
    }
    const auto slotOf = [&](int share) -> MadeLines& {
        return slots[static_cast<std::size_t>(share) % slots.size()];
    };
    platform::runInShares(
        shares, threads, static_cast<int>(slots.size()),
        [&](int worker, int share) {
            auto& maker = worker == 0 ? run : makers[static_cast<std::size_t>(worker - 1)]->run;
            auto& lines = slotOf(share);
            lines.clear();
            maker.made = &lines;
            const auto first = static_cast<std::size_t>(share) * shareSize;
            makeLinesOf(maker, listed.subspan(first, std::min(shareSize, listed.size() - first)));
        },
        [&](int share) {
            const bool goOn = take(slotOf(share));
            stop = !goOn;
            return goOn;
        });
}

} // namespace report
