#pragma once

#include <string>
#include <string_view>

namespace gedcom {

// A note some programs write as HTML, as plain text: tags removed, character references
// (&amp;, &eacute;, &#233;, &#xE9;) decoded. `text` holds the note's line breaks as '\n'; when
// the note marks its paragraphs and lines with <p>, <br>, <div> or <li>, those are its breaks
// (`tagBreaks`) and its own line ends are mere blanks, as in HTML.
struct HtmlText {
    bool html = false; // false: the text had no tag or reference known here and is unchanged
    bool tagBreaks = false;
    std::u32string text;
};
HtmlText htmlToText(std::u32string_view text);

// Whether the raw bytes might hold HTML at all, before they are decoded.
inline bool mightBeHtml(std::string_view raw) {
    return raw.find_first_of("<&") != std::string_view::npos;
}

} // namespace gedcom
