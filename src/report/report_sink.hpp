#pragma once

#include "report/column_layout.hpp"
#include "report/report_control.hpp"
#include "report/report_line.hpp"
#include "report/report_request.hpp"

#include <cstdint>
#include <span>
#include <string_view>

namespace report {

enum class LineKind {
    Main,      // the listed individual's own line
    Spouse,    // one of the listed individual's marriages, the spouse's line
    Comment,   // one line of a comment list, under the name
    Address,   // the phone and address on a line of their own
    Separator, // between two listed individuals when the options ask for a blank line
};

// One column of a main or spouse line as it was filled.
struct ColumnValue {
    ColumnKind kind;
    std::string_view text; // the column's characters on the line, blanks and all
};

// A line of the report as the engine hands it to a sink: the finished text and, for the lines
// made of columns, each column's text. The texts are views into the engine's buffers, valid
// only during the call.
class SinkLine {
  public:
    SinkLine(LineKind kind, std::int16_t id, std::int16_t listedId, std::string_view text,
             std::span<const LinePlan::Column> columns)
        : kind_(kind), id_(id), listedId_(listedId), text_(text), columns_(columns) {}

    LineKind kind() const { return kind_; }
    // The individual the line is about: the spouse on a spouse line.
    std::int16_t id() const { return id_; }
    // The listed individual the line belongs to.
    std::int16_t listedId() const { return listedId_; }
    // The text as sent, from column 1 to its end; empty for a separator.
    std::string_view text() const { return text_; }
    // The columns of a main or spouse line, left to right; none for the other kinds.
    int columnCount() const { return static_cast<int>(columns_.size()); }
    ColumnValue column(int i) const;

  private:
    LineKind kind_;
    std::int16_t id_;
    std::int16_t listedId_;
    std::string_view text_;
    std::span<const LinePlan::Column> columns_;
};

// What a sink learns before the first line.
struct ReportStart {
    const ReportRequest& request;
    // The options as the run uses them: the request's, with what the key columns switched on.
    const options::ReportOptions& options;
    const ColumnLayout& layout;
    // Asked by the sink at its pauses and write errors.
    ReportControl& control;
};

// Where the lines of a report go: paged text to a file, device, spooler or the screen
// (PagedTextSink), or any other form written against the same lines.
class ReportSink {
  public:
    virtual ~ReportSink() = default;
    virtual void begin(const ReportStart& start) = 0;
    virtual void line(const SinkLine& line) = 0;
    // After the last line, and after an abandon too: the sink finishes and closes its output.
    virtual void end() = 0;
    // True once the report was abandoned: the engine then lists nobody more.
    virtual bool abandoned() const = 0;
};

} // namespace report
