#pragma once
/// Generation-checked references to scene objects and components. Anything that is not the
/// owner (a timer, a tween, a load callback, another component) holds a Handle: once its
/// target is destroyed the handle tests as absent, and reaching through it throws HandleError.
#include <cstdint>
#include <type_traits>

#include "base/Error.h"

namespace sol {

class Tracked;

namespace detail {
/// Slot table shared by every handle. Main thread only.
std::uint32_t AcquireSlot(Tracked* item, std::uint32_t& generation);
void ReleaseSlot(std::uint32_t slot);
Tracked* LookupSlot(std::uint32_t slot, std::uint32_t generation);
[[noreturn]] void ThrowDeadHandle(const char* what);
}  // namespace detail

/// The base of everything a Handle can name. Not copyable: a copy would be another thing.
class Tracked {
public:
    Tracked() { mSlot = detail::AcquireSlot(this, mGeneration); }
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() { detail::ReleaseSlot(mSlot); }

    std::uint32_t HandleSlot() const { return mSlot; }
    std::uint32_t HandleGeneration() const { return mGeneration; }

private:
    std::uint32_t mSlot = 0;
    std::uint32_t mGeneration = 0;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* item) {
        if (item) {
            mSlot = item->HandleSlot();
            mGeneration = item->HandleGeneration();
        }
    }
    Handle(T& item) : Handle(&item) {}
    template <class U>
    requires(std::is_base_of_v<T, U> && !std::is_same_v<T, U>) Handle(const Handle<U>& other) : Handle(other.Get()) {}

    /// A handle to what lives in a slot; for remapping copies, which know only the base.
    static Handle FromSlot(std::uint32_t slot, std::uint32_t generation) {
        Handle out;
        out.mSlot = slot;
        out.mGeneration = generation;
        return out;
    }

    /// The target, or nullptr once it is destroyed (or when the handle never named one).
    T* Get() const {
        Tracked* item = detail::LookupSlot(mSlot, mGeneration);
        return item ? static_cast<T*>(item) : nullptr;
    }
    /// The target; throws HandleError when it is gone.
    T& operator*() const { return Need(); }
    T* operator->() const { return &Need(); }
    T& Need() const {
        T* item = Get();
        if (!item) detail::ThrowDeadHandle(mGeneration ? "destroyed" : "empty");
        return *item;
    }
    explicit operator bool() const { return Get() != nullptr; }
    bool Alive() const { return Get() != nullptr; }
    void Reset() { mSlot = mGeneration = 0; }

    /// Two handles are equal when they were made from the same thing, alive or not.
    bool operator==(const Handle& other) const { return mSlot == other.mSlot && mGeneration == other.mGeneration; }
    bool operator==(const T* item) const { return Get() == item; }
    std::uint32_t Slot() const { return mSlot; }
    std::uint32_t Generation() const { return mGeneration; }

private:
    std::uint32_t mSlot = 0;
    std::uint32_t mGeneration = 0;  // 0 never names anything
};

/// A handle from a reference, for short calls: Hold(button).
template <class T>
Handle<T> Hold(T& item) {
    return Handle<T>(item);
}

}  // namespace sol
