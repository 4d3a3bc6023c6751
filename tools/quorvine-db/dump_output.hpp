#pragma once

#include <ostream>
#include <string_view>

namespace qdb {

// Where a dump writes, counting the places where the file is damaged so the summary can
// say whether the file is sound.
class DumpOutput {
  public:
    explicit DumpOutput(std::ostream& out) : out_(out) {}

    std::ostream& line() { return out_; }
    void damage(std::string_view what) {
        out_ << "damage: " << what << '\n';
        ++damageNotes_;
    }
    int damageNotes() const { return damageNotes_; }

  private:
    std::ostream& out_;
    int damageNotes_ = 0;
};

} // namespace qdb
