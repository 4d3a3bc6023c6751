#include "kinship/build_relative_index.hpp"

#include "database/relationship_work_file.hpp"
#include "forms/status_line.hpp"

namespace kinship {

bool buildRelativeIndex(forms::Console& console, const platform::FixedText& workFileName,
                        database::Database& db, RelativeIndex& index) {
    forms::showStatus(console, 28, "Creating RELATIVE Index");
    if (!database::openRelationshipWorkFile(console, workFileName, db)) {
        db.files.work.close();
        return false;
    }
    index = RelativeIndex(db.individualCount);
    database::forEachMember(db, [&index](const database::WorkMember& member) {
        index.recordMember(member.blockIndex, member.ancestorGeneration, member.memberId);
    });
    index.clear(database::readWorkRoot(db));
    db.files.work.close();
    return true;
}

} // namespace kinship
