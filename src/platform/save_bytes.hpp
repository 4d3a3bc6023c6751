#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <vector>

namespace platform {

// Room that is written before it is read need not be cleared first.
template <typename T> class UnclearedAllocator : public std::allocator<T> {
  public:
    template <typename U> struct rebind {
        using other = UnclearedAllocator<U>;
    };
    UnclearedAllocator() = default;
    template <typename U> UnclearedAllocator(const UnclearedAllocator<U>&) noexcept {}
    template <typename U> void construct(U* at) noexcept { ::new (static_cast<void*>(at)) U; }
    template <typename U, typename... Args> void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};

// A piece of a file being saved, which the save may take over whole instead of copying it:
// growing it leaves the new room as it was.
using SaveBytes = std::vector<std::uint8_t, UnclearedAllocator<std::uint8_t>>;

} // namespace platform
