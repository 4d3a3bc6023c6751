// The web page: its rows, its links, its escaping, and the page in a real browser.
#include "export/export_fixture.hpp"
#include "options/option_file.hpp"
#include "options/option_layout.hpp"
#include "options/option_string.hpp"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <unistd.h>

namespace {

using export_tests::count;
using export_tests::ExportDatabase;

// The page of the fixture, with the report options asking for the parents' IDs too and a name
// column wide enough for the longest name.
std::string exportedPage(const ExportDatabase& db, std::vector<std::string> more = {}) {
    auto options = options::defaultOptionString(80);
    options.set(options::option_layout::PPID - 1, 'Y');
    options::setOptionValue(options, *options::optionNamed("NFW"), 50);
    EXPECT_TRUE(options::writeOptionFile(db.dir / "QUORVINE.OPT", options));
    const auto file = db.dir / "people.html";
    more.insert(more.end(),
                {"--title", "The <Smith> & \"Müller\" families", "-o", file.string(), "--force"});
    const auto run = db.exportAs("html", more);
    EXPECT_EQ(run.status, 0) << run.err;
    return testing_support::fileText(file);
}

std::set<std::string> matches(const std::string& text, const std::string& pattern) {
    std::set<std::string> found;
    const std::regex re(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
         ++it) {
        found.insert((*it)[1].str());
    }
    return found;
}

// Every link leads to a row of the page, and there are links to parents and spouses.
void expectLinksLeadToRows(const std::string& page) {
    const auto targets = matches(page, R"re(<tr class="person" id="(i\d+)")re");
    const auto links = matches(page, R"re(href="#(i\d+)")re");
    EXPECT_FALSE(links.empty());
    for (const auto& link : links) {
        EXPECT_TRUE(targets.contains(link)) << link;
    }
}

TEST(HtmlExport, OneRowPerIndividualLinksToTheirRowsAndEveryTextEscaped) {
    ExportDatabase db;
    const auto page = exportedPage(db, {"--living", "keep"});
    EXPECT_TRUE(page.starts_with("<!DOCTYPE html>\n<html lang=\"en\">"));
    EXPECT_EQ(count(page, "<tr class=\"person\""), db.family.people.size());
    expectLinksLeadToRows(page);
    // John is the father of 3: a link with the mark-free ID, and 3's row holds both parents.
    EXPECT_NE(page.find("<td><a href=\"#i1\">1</a> / <a href=\"#i2\">2</a></td>"),
              std::string::npos);
    EXPECT_NE(page.find("<title>The &lt;Smith&gt; &amp; &quot;Müller&quot; families</title>"),
              std::string::npos);
    EXPECT_NE(page.find("&lt;img src=x onerror=alert(1)&gt;"), std::string::npos);
    EXPECT_NE(page.find("&lt;script&gt;document.body.setAttribute(&#39;data-ran&#39;"),
              std::string::npos);
    EXPECT_EQ(count(page, "<script"), 0u);
    EXPECT_EQ(count(page, "<img"), 0u);
    // Nothing from outside: no source, no style sheet, no address but the page's own anchors.
    EXPECT_EQ(count(page, " src=\""), 0u);
    EXPECT_EQ(count(page, "<link"), 0u);
    EXPECT_EQ(count(page, "href=\""), count(page, "href=\"#"));
    EXPECT_EQ(count(page, "http"), 1u) << "only the http-equiv of the content policy";
    EXPECT_NE(page.find("@media print"), std::string::npos);
    EXPECT_NE(page.find("8 individuals, exported on "), std::string::npos);
    // The columns' texts are the report's: names surname first in capitals, the date with its
    // mark, and the latest marriage, which the options put on spouse lines, on the row.
    EXPECT_NE(page.find("<a class=\"name\" href=\"#i1\">SMITH, John &quot;Jack&quot;</a>"),
              std::string::npos);
    EXPECT_NE(page.find("<td>15 Mar 1850?</td>"), std::string::npos);
    EXPECT_NE(page.find("<td>1 Jun 1874</td>"), std::string::npos);
}

TEST(HtmlExport, TheLivingAreMaskedByDefault) {
    ExportDatabase db;
    const auto page = exportedPage(db);
    EXPECT_EQ(count(page, "<tr class=\"person\""), db.family.people.size());
    EXPECT_NE(page.find("SMITH, Living"), std::string::npos);
    EXPECT_EQ(page.find("Peter"), std::string::npos);
    EXPECT_EQ(page.find("Lives in Leeds"), std::string::npos);
    EXPECT_EQ(page.find("Park Row"), std::string::npos);

    const auto left = exportedPage(db, {"--living", "leave-out"});
    EXPECT_EQ(count(left, "<tr class=\"person\""), db.family.people.size() - 3);
    EXPECT_EQ(left.find("Living"), std::string::npos);
    expectLinksLeadToRows(left);
}

// The browser the page is checked in; the test needs it, and only a run that cannot install it
// may go without.
std::string chromium() {
    for (const char* name : {"chromium", "chromium-browser"}) {
        if (std::system(("command -v " + std::string(name) + " >/dev/null 2>&1").c_str()) == 0) {
            return name;
        }
    }
    return "";
}

std::string commandOutput(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return output;
    }
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        output.append(buffer, n);
    }
    pclose(pipe);
    return output;
}

TEST(HtmlExport, RendersInChromiumWithEveryRowAndLinkAndRunsNoScript) {
    const auto browser = chromium();
    if (browser.empty()) {
        if (geteuid() == 0) {
            FAIL() << "chromium is not installed; scripts/install-dependencies installs it";
        }
        GTEST_SKIP() << "chromium is not installed, and only root can install it "
                        "(scripts/install-dependencies): the page is not checked in a browser";
    }
    ExportDatabase db;
    exportedPage(db, {"--living", "keep"});
    const auto page = db.dir / "people.html";
    const auto dom = commandOutput("timeout 90 " + browser +
                                   " --headless --no-sandbox --disable-gpu --no-first-run " +
                                   "--user-data-dir='" + (db.dir / "profile").string() +
                                   "' --dump-dom 'file://" + page.string() + "' 2>/dev/null");
    ASSERT_NE(dom.find("</html>"), std::string::npos) << "no page came back: " << dom;
    EXPECT_EQ(count(dom, "<tr class=\"person\""), db.family.people.size());
    expectLinksLeadToRows(dom);
    // Had the note's script run, the body would carry its attribute; had the name's image
    // been made, the page would hold an element for it.
    EXPECT_EQ(dom.find("<body data-ran"), std::string::npos);
    EXPECT_EQ(count(dom, "<script"), 0u);
    EXPECT_EQ(count(dom, "<img"), 0u);
    EXPECT_NE(dom.find("&lt;script&gt;document.body.setAttribute"), std::string::npos);
    EXPECT_NE(dom.find("=CMD|'/C CALC'!A0, &lt;img"), std::string::npos);
}

} // namespace
