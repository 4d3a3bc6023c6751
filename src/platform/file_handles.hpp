#pragma once

#include "platform/record_file.hpp"

namespace platform {

// The program's five fixed file handles. Files are held only while one command runs; the main
// menu closes them all at the top of every pass.
struct FileHandles {
    RecordFile name;    // 1: NAME file
    RecordFile address; // 2: ADDRESS file
    RecordFile misc;    // 3: MISC file
    RecordFile work;    // 4: relationship work file, SELECT work file or report output
    RecordFile index;   // 5: INDEX file

    void closeAll() {
        name.close();
        address.close();
        misc.close();
        work.close();
        index.close();
    }
};

} // namespace platform
