/*
 * Turns the tool's text dumps of three database files into lines that tests can compare. The
 * constructor takes the dumps once and indexes the MISC and ADDRESS records by number;
 * individuals() then walks the NAME dump and passes each link to miscAt, addressAt, chain or
 * marriage, which look the number up in those maps. A link to a number that was not indexed
 * becomes "-". The individuals' own numbers stay in the lines, so two databases compare equal only
 * if their people are numbered alike.
 */
#pragma once

// The dumps of a database's NAME, MISC and ADDRESS files with the record numbers aside: each
// individual's line with every link into the MISC and ADDRESS files replaced by what it leads
// to (places, occupation, the comment chain's texts, the address, the marriage chain with its
// place, address and comments), so that two databases holding the same family compare equal
// however their records are numbered or shared. A marriage's two partners are compared as a
// pair, whichever the record names first.
#include "tools/tool_fixture.hpp"

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace export_tests {

// A snapshot: later changes to the files do not show in individuals().
class ResolvedDump {
  public:
    explicit ResolvedDump(const std::filesystem::path& folder) {
        const auto name = folder / "NAME.DAT";
        nameDump_ = tool_tests::dump(name).out;
        misc_ = records(tool_tests::dump(folder / "MISC.DAT", name).out);
        address_ = records(tool_tests::dump(folder / "ADDRESS.DAT", name).out);
    }

    std::vector<std::string> individuals() const {
        std::vector<std::string> lines;
        std::istringstream in(nameDump_);
        static const std::regex individual(R"(^#(\d+) (.*)$)");
        std::smatch m;
        for (std::string line; std::getline(in, line);) {
            if (!std::regex_match(line, m, individual)) {
                continue;
            }
            // Tokens keep the dump's order, since the lines are compared as plain strings.
            std::string resolved = "#" + m[1].str();
            for (const auto& token : tokens(m[2].str())) {
                const auto [key, value] = split(token);
                if (key == "places" || key == "occupation") {
                    resolved += " " + key + "=" + miscAt(value);
                } else if (key == "address") {
                    resolved += " address=" + addressAt(value);
                } else if (key == "comment") {
                    resolved += " comment=" + chain(value);
                } else if (key == "marriage") {
                    resolved += " marriage=" + marriage(value, 0);
                } else {
                    resolved += " " + token;
                }
            }
            lines.push_back(resolved);
        }
        return lines;
    }

  private:
    using Records = std::map<int, std::string>;

    // Maps a record number to its fields, taken from the first ":" or ";" that is followed by a
    // space and a key=value. Lines of another shape are skipped, and a repeated number keeps its
    // last line.
    static Records records(const std::string& dump) {
        Records found;
        static const std::regex record(R"(^#(\d+) .*?[:;] (\w+=.*)$)");
        std::istringstream in(dump);
        std::smatch m;
        for (std::string line; std::getline(in, line);) {
            if (std::regex_match(line, m, record)) {
                found[std::stoi(m[1].str())] = m[2].str();
            }
        }
        return found;
    }

    // Words, a quoted text (key="..." or "...") being one.
    static std::vector<std::string> tokens(const std::string& text) {
        std::vector<std::string> found;
        static const std::regex token(R"(\S+="[^"]*"|"[^"]*"|\S+)");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), token);
             it != std::sregex_iterator(); ++it) {
            found.push_back(it->str());
        }
        return found;
    }

    // Cuts at the first "=", so a value may hold more of them; a token without one is all key,
    // with an empty value.
    static std::pair<std::string, std::string> split(const std::string& token) {
        const auto eq = token.find('=');
        return eq == std::string::npos ? std::pair{token, std::string()}
                                       : std::pair{token.substr(0, eq), token.substr(eq + 1)};
    }

    // The leading integer of a link, or 0 when the value is empty or starts with neither a digit
    // nor "-".
    static int number(const std::string& value) {
        return value.empty() ||
                       !(std::isdigit(static_cast<unsigned char>(value[0])) || value[0] == '-')
                   ? 0
                   : std::stoi(value);
    }

    // Expands one record and no further: links inside it would stay as numbers.
    std::string miscAt(const std::string& item) const {
        const auto found = misc_.find(number(item));
        return found == misc_.end() ? "-" : "{" + found->second + "}";
    }
    std::string addressAt(const std::string& item) const {
        const auto found = address_.find(number(item));
        return found == address_.end() ? "-" : "{" + found->second + "}";
    }

    // Joins the texts of a comment chain. With record 5 as next=6 text="a" and record 6 as next=0
    // text="b", a link to 5 gives [text="a"][text="b"].
    std::string chain(const std::string& first) const {
        std::string texts;
        int item = number(first);
        static const std::regex piece(R"(^next=(-?\d+) (text=.*)$)");
        std::smatch m;
        // The step limit ends a chain that loops back on itself.
        for (int steps = 0; item > 0 && steps < 1000; ++steps) {
            const auto found = misc_.find(item);
            if (found == misc_.end() || !std::regex_match(found->second, m, piece)) {
                break;
            }
            texts += "[" + m[2].str() + "]";
            item = std::stoi(m[1].str());
        }
        return texts.empty() ? "-" : texts;
    }

    // Each partner has a separate link to a next marriage, so this recurses on both; the depth
    // limit cuts off links that run in a circle.
    std::string marriage(const std::string& item, int depth) const {
        const auto found = misc_.find(number(item));
        if (found == misc_.end() || depth > 50) {
            return "-";
        }
        std::map<std::string, std::string> partners;
        std::string rest;
        for (const auto& token : tokens(found->second)) {
            const auto [key, value] = split(token);
            if (key == "partner1Next" || key == "partner2Next") {
                partners[key] = marriage(value, depth + 1);
            } else if (key == "partner1" || key == "partner2") {
                partners[key] = value;
            } else if (key == "place") {
                rest += " place=" + miscAt(value);
            } else if (key == "address") {
                rest += " address=" + addressAt(value);
            } else if (key == "comment") {
                rest += " comment=" + chain(value);
            } else {
                rest += " " + token;
            }
        }
        // Each partner is joined to the marriage that follows for them before sorting, so swapping
        // the two in the record cannot attach a next marriage to the wrong person.
        std::vector<std::string> pair = {partners["partner1"] + " next " + partners["partner1Next"],
                                         partners["partner2"] + " next " +
                                             partners["partner2Next"]};
        std::sort(pair.begin(), pair.end());
        return "{(" + pair[0] + ") (" + pair[1] + ")" + rest + "}";
    }

    std::string nameDump_;
    Records misc_;
    Records address_;
};

} // namespace export_tests
