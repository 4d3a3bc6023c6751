/*
 * Builds CSV fields and rows by appending to a string the caller owns. The other functions all
 * come down to appendCsvField, which settles quotes and apostrophe from the untouched text before
 * it writes anything.
 */
#include "export/csv_text.hpp"

#include <algorithm>

namespace exports {
namespace {

bool startsAFormula(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    switch (text.front()) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r':
        return true;
    default:
        return false;
    }
}

bool needsQuotes(std::string_view text, bool formula) {
    if (!text.empty() && ((text.front() == ' ' && !formula) || text.back() == ' ')) {
        return true;
    }
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; });
}

} // namespace

void appendCsvField(std::string& out, std::string_view text) {
    const bool formula = startsAFormula(text);
    const bool quoted = needsQuotes(text, formula);
    if (quoted) {
        out += '"';
    }
    // The apostrophe goes inside the opening quote, so that it is the first character of the
    // field's value: =A1,B1 is written as "'=A1,B1".
    if (formula) {
        out += '\'';
    }
    if (!quoted) {
        out += text;
        return;
    }
    // Each pass copies up to and including a quote and adds a second one, so a"b comes out as
    // a""b.
    for (std::size_t quote; (quote = text.find('"')) != std::string_view::npos;) {
        out.append(text.substr(0, quote + 1));
        out += '"';
        text.remove_prefix(quote + 1);
    }
    out += text;
    out += '"';
}

void finishCsvField(std::string& out, std::size_t start) {
    const auto written = std::string_view(out).substr(start);
    const bool formula = startsAFormula(written);
    // Most fields stand as they are written; the rest are made again from a copy.
    if (!formula && !needsQuotes(written, formula)) {
        return;
    }
    // The copy is needed because `written` looks into `out`, which is cut back and written again
    // below.
    const std::string text(written);
    out.resize(start);
    appendCsvField(out, text);
}

std::string csvField(std::string_view text) {
    std::string field;
    appendCsvField(field, text);
    return field;
}

void appendCsvRow(std::string& out, std::span<const std::string> fields) {
    // No fields at all still give a line end.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            out += ',';
        }
        appendCsvField(out, fields[i]);
    }
    out += "\r\n";
}

std::string csvRow(std::span<const std::string> fields) {
    std::string row;
    appendCsvRow(row, fields);
    return row;
}

} // namespace exports
