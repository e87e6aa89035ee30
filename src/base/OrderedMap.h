#pragma once
/// A map that keeps its keys in insertion order. Several stored records and tables must be
/// written back in the order they were read or made. Small maps, the usual JSON object, look
/// keys up by a scan; past kScanLimit keys the map keeps a hashed index of positions, so that
/// reading a stored dictionary of many thousands of entries stays linear.
///
/// Keys must not be changed through an iterator: the index would no longer find them.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/Error.h"

namespace sol {

template <class K, class V>
class OrderedMap {
public:
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    /// Up to this many keys a scan is faster than hashing and costs no memory.
    static constexpr std::size_t kScanLimit = 16;

    OrderedMap() = default;
    OrderedMap(const OrderedMap& other)
        : mItems(other.mItems), mIndex(other.mIndex ? std::make_unique<Index>(*other.mIndex) : nullptr) {}
    OrderedMap(OrderedMap&&) noexcept = default;
    OrderedMap& operator=(const OrderedMap& other) {
        if (this != &other) {
            mItems = other.mItems;
            mIndex = other.mIndex ? std::make_unique<Index>(*other.mIndex) : nullptr;
        }
        return *this;
    }
    OrderedMap& operator=(OrderedMap&&) noexcept = default;
    ~OrderedMap() = default;

    iterator begin() { return mItems.begin(); }
    iterator end() { return mItems.end(); }
    const_iterator begin() const { return mItems.begin(); }
    const_iterator end() const { return mItems.end(); }
    std::size_t size() const { return mItems.size(); }
    bool empty() const { return mItems.empty(); }
    void clear() {
        mItems.clear();
        mIndex.reset();
    }

    template <class Q>
    iterator find(const Q& key) {
        return begin() + static_cast<std::ptrdiff_t>(PositionOf(key));
    }
    template <class Q>
    const_iterator find(const Q& key) const {
        return begin() + static_cast<std::ptrdiff_t>(PositionOf(key));
    }
    template <class Q>
    bool contains(const Q& key) const {
        return PositionOf(key) != mItems.size();
    }

    /// The value of a key, made with its default at the end when absent.
    template <class Q>
    V& operator[](const Q& key) {
        std::size_t at = PositionOf(key);
        if (at != mItems.size()) return mItems[at].second;
        // Built in place: a moved default value trips a false uninitialised-use warning.
        mItems.emplace_back(std::piecewise_construct, std::forward_as_tuple(key), std::forward_as_tuple());
        Indexed();
        return mItems.back().second;
    }
    /// The value of a present key; an absent one throws KeyError.
    template <class Q>
    V& at(const Q& key) {
        auto it = find(key);
        if (it == end()) throw KeyError("key not found: " + KeyText(key));
        return it->second;
    }
    template <class Q>
    const V& at(const Q& key) const {
        auto it = find(key);
        if (it == end()) throw KeyError("key not found: " + KeyText(key));
        return it->second;
    }
    /// Adds or replaces; a replaced key keeps its place.
    template <class Q>
    V& set(const Q& key, V value) {
        auto& slot = (*this)[key];
        slot = std::move(value);
        return slot;
    }
    /// Removes a key; the others keep their order. Costs as much as the map is long.
    template <class Q>
    bool erase(const Q& key) {
        std::size_t at = PositionOf(key);
        if (at == mItems.size()) return false;
        mItems.erase(mItems.begin() + static_cast<std::ptrdiff_t>(at));
        if (mItems.size() <= kScanLimit) {
            mIndex.reset();
        } else {
            Rebuild(mIndex->size());
        }
        return true;
    }
    // Written out rather than defaulted: a defaulted comparison makes some compilers complete
    // the value type early, and Value holds a map of itself.
    bool operator==(const OrderedMap& other) const { return mItems == other.mItems; }

private:
    // Open addressing with linear probing: each cell holds a position in mItems plus one, and
    // 0 marks an empty cell. The table is a power of two and at most half full.
    using Index = std::vector<std::uint32_t>;

    template <class Q>
    static std::size_t Hash(const Q& key) {
        if constexpr (std::is_convertible_v<const Q&, std::string_view>) {
            return std::hash<std::string_view>{}(std::string_view(key));
        } else {
            return std::hash<K>{}(static_cast<const K&>(key));
        }
    }

    /// The position of a key, or size() when absent.
    template <class Q>
    std::size_t PositionOf(const Q& key) const {
        if (!mIndex) {
            auto it =
                std::find_if(mItems.begin(), mItems.end(), [&](const value_type& item) { return item.first == key; });
            return static_cast<std::size_t>(it - mItems.begin());
        }
        const Index& cells = *mIndex;
        const std::size_t mask = cells.size() - 1;
        for (std::size_t cell = Hash(key) & mask;; cell = (cell + 1) & mask) {
            std::uint32_t held = cells[cell];
            if (held == 0) return mItems.size();
            if (mItems[held - 1].first == key) return held - 1;
        }
    }

    /// Takes the item just appended into the index, growing it when it would be over half full.
    void Indexed() {
        const std::size_t count = mItems.size();
        if (!mIndex) {
            if (count > kScanLimit) Rebuild(std::bit_ceil(count * 2));
        } else if (count * 2 > mIndex->size()) {
            Rebuild(mIndex->size() * 2);
        } else {
            Place(count - 1);
        }
    }

    void Rebuild(std::size_t cells) {
        if (!mIndex) mIndex = std::make_unique<Index>();
        mIndex->assign(cells, 0);
        for (std::size_t i = 0; i < mItems.size(); ++i)
            Place(i);
    }

    void Place(std::size_t position) {
        Index& cells = *mIndex;
        const std::size_t mask = cells.size() - 1;
        std::size_t cell = Hash(mItems[position].first) & mask;
        while (cells[cell] != 0)
            cell = (cell + 1) & mask;
        cells[cell] = static_cast<std::uint32_t>(position + 1);
    }

    template <class Q>
    static std::string KeyText(const Q& key) {
        if constexpr (std::is_convertible_v<const Q&, std::string_view>) {
            return std::string(std::string_view(key));
        } else {
            return std::to_string(key);
        }
    }

    std::vector<value_type> mItems;
    // Held apart so that a small map, and so every loose value, stays small.
    std::unique_ptr<Index> mIndex;
};

}  // namespace sol
