#pragma once

#include "report/report_sink.hpp"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace report {

// The lines made for a share of the listed individuals, held until the sink takes them in list
// order: each line's kind, whom it is about, and its text as sent. The room stays when cleared,
// so a share made after another allocates nothing.
class MadeLines {
  public:
    void add(LineKind kind, std::int16_t id, std::int16_t listedId, std::string_view text) {
        lines_.push_back({static_cast<std::uint32_t>(text_.size()),
                          static_cast<std::uint16_t>(text.size()), kind, id, listedId});
        text_.append(text);
    }
    void clear() {
        lines_.clear();
        text_.clear();
    }

    // Hands every line to `sink` with `columns` on its main and spouse lines, while the sink
    // goes on; false once the sink has been abandoned.
    bool sendTo(ReportSink& sink, std::span<const LinePlan::Column> columns) const {
        for (const auto& made : lines_) {
            if (sink.abandoned()) {
                return false;
            }
            const bool columned = made.kind == LineKind::Main || made.kind == LineKind::Spouse;
            sink.line(SinkLine(made.kind, made.id, made.listedId,
                               std::string_view(text_).substr(made.offset, made.length),
                               columned ? columns : std::span<const LinePlan::Column>()));
        }
        return !sink.abandoned();
    }

  private:
    struct Line {
        std::uint32_t offset;
        std::uint16_t length;
        LineKind kind;
        std::int16_t id;
        std::int16_t listedId;
    };
    std::vector<Line> lines_;
    std::string text_;
};

} // namespace report
