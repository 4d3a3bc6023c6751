/*
 * Takes write permission from a folder and gives the old permissions back on destruction. For
 * root, the capabilities that bypass permission checks are lowered first and raised again last.
 */
#include "support/read_only_folder.hpp"

#include <cstdint>
#include <linux/capability.h>
#include <stdexcept>
#include <sys/syscall.h>
#include <unistd.h>

namespace testing_support {
namespace {

constexpr std::uint32_t OverridingCapabilities =
    (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

// Lowers or raises the overriding capabilities in the effective set; the permitted set keeps
// them, so they can be raised again.
bool setOverriding(bool on) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    // Version 3 splits the capabilities over two words. Both overriding ones are in the first; the
    // second is written back as read.
    __user_cap_data_struct data[2] = {};
    if (::syscall(SYS_capget, &header, data) != 0) {
        return false;
    }
    if (on) {
        // Limited to the permitted set, because capset refuses an effective capability outside it.
        data[0].effective |= OverridingCapabilities & data[0].permitted;
    } else {
        data[0].effective &= ~OverridingCapabilities;
    }
    return ::syscall(SYS_capset, &header, data) == 0;
}

} // namespace

ReadOnlyFolder::ReadOnlyFolder(std::filesystem::path folder)
    : folder_(std::move(folder)), previous_(std::filesystem::status(folder_).permissions()) {
    if (::geteuid() == 0) {
        if (!setOverriding(false)) {
            throw std::runtime_error("cannot set root's permission override aside");
        }
        overrideSetAside_ = true;
    }
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_read |
                                              std::filesystem::perms::owner_exec);
}

ReadOnlyFolder::~ReadOnlyFolder() {
    // The error_code overload keeps a failure, such as a folder already gone, from throwing out of
    // the destructor.
    std::error_code ec;
    std::filesystem::permissions(folder_, previous_, ec);
    if (overrideSetAside_) {
        setOverriding(true);
    }
}

} // namespace testing_support
