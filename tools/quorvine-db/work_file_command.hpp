#pragma once

#include "command.hpp"

namespace qdb {

// `work-file NAMEFILE ROOT-ID [-o FILE] [--force]`: the relationship work file of any individual.
extern const Command workFileCommand;

} // namespace qdb
