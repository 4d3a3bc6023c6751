/*
 * Fills a fresh index from the members of the work file; the old index is replaced only after the
 * open has succeeded.
 */
#include "kinship/build_relative_index.hpp"

#include "database/relationship_work_file.hpp"

namespace kinship {

database::OpenResult buildRelativeIndex(const platform::FixedText& workFileName,
                                        database::Database& db, RelativeIndex& index) {
    auto opened = database::openRelationshipWorkFile(workFileName, db);
    if (!opened) {
        db.files.work.close();
        return opened;
    }
    index = RelativeIndex(db.individualCount);
    database::forEachMember(db, [&index](const database::WorkMember& member) {
        index.recordMember(member.blockIndex, member.ancestorGeneration, member.memberId);
    });
    // Cleared after the walk, because recordMember would fill the root's entry again if the walk
    // met it.
    index.clear(database::readWorkRoot(db));
    db.files.work.close();
    return opened;
}

} // namespace kinship
