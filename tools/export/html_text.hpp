#pragma once

#include <string>
#include <string_view>

namespace exports {

// UTF-8 text as HTML shows it, in an element or a quoted attribute alike: &, <, >, " and '
// as their references, a control character as its picture (U+2400 on), and a C1 control or a
// byte that is no part of UTF-8 as U+FFFD. Every text of the page goes through it.
std::string htmlEscaped(std::string_view text);
// The same, written at the end of `out`.
void appendHtmlEscaped(std::string& out, std::string_view text);
// Code page 437 text escaped as its UTF-8 would be, written at the end of `out`.
void appendHtmlEscapedPc(std::string& out, std::string_view pcText);

} // namespace exports
