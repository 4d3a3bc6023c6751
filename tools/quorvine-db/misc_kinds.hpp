#pragma once

#include "dump_output.hpp"
#include "name_context.hpp"

#include <map>
#include <string>

namespace qdb {

enum class MiscKind { Places, MarriagePlace, Marriage, Comment, Occupation };

const char* miscKindWord(MiscKind kind);

struct MiscUse {
    MiscKind kind;
    std::string owner; // who links to it, as the dump names it
};

// What each MISC item is, found by following every link from the NAME file as quorvine
// does. Links past the end of the MISC file, chains that loop and items reached as two kinds
// are noted as damage.
std::map<int, MiscUse> findMiscKinds(const NameContext& names, const RecordSet& misc,
                                     DumpOutput& dump);

} // namespace qdb
