/*
 * Passes the words after the program name to runTool(), with the standard streams and whether
 * standard output is a terminal, and exits with its result.
 */
#include "tool.hpp"

#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return qdb::runTool(args, {std::cout, std::cerr, ::isatty(STDOUT_FILENO) == 1});
}
