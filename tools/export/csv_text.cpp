#include "export/csv_text.hpp"

namespace exports {
namespace {

bool startsAFormula(std::string_view text) {
    return !text.empty() &&
           std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
}

bool needsQuotes(std::string_view text, bool formula) {
    if (!text.empty() && ((text.front() == ' ' && !formula) || text.back() == ' ')) {
        return true;
    }
    for (const char c : text) {
        if (c == ',' || c == '"' || c == '\r' || c == '\n') {
            return true;
        }
    }
    return false;
}

} // namespace

void appendCsvField(std::string& out, std::string_view text) {
    const bool formula = startsAFormula(text);
    const bool quoted = needsQuotes(text, formula);
    if (quoted) {
        out += '"';
    }
    if (formula) {
        out += '\'';
    }
    if (!quoted) {
        out += text;
        return;
    }
    for (std::size_t quote; (quote = text.find('"')) != std::string_view::npos;) {
        out.append(text.substr(0, quote + 1));
        out += '"';
        text.remove_prefix(quote + 1);
    }
    out += text;
    out += '"';
}

std::string csvField(std::string_view text) {
    std::string field;
    appendCsvField(field, text);
    return field;
}

void appendCsvRow(std::string& out, std::span<const std::string> fields) {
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
