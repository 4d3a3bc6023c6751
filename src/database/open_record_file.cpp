#include "database/open_record_file.hpp"

namespace database {

bool openAndReadHeader(platform::RecordFile& file, const platform::FixedText& storedName,
                       int recordLength, std::vector<std::uint8_t>& header) {
    const auto path = platform::resolveFileName(storedName.view());
    if (!platform::canRead(path) || !file.open(path, recordLength) || !file.read(1, header)) {
        file.close();
        header.assign(static_cast<std::size_t>(recordLength), 0);
        return false;
    }
    return true;
}

} // namespace database
