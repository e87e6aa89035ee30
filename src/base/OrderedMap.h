#pragma once
/// A map that keeps its keys in insertion order. Several stored records and tables must be
/// written back in the order they were read or made; lookups are by linear scan up to a few
/// dozen keys and by an index beyond that.
#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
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

    iterator begin() { return mItems.begin(); }
    iterator end() { return mItems.end(); }
    const_iterator begin() const { return mItems.begin(); }
    const_iterator end() const { return mItems.end(); }
    std::size_t size() const { return mItems.size(); }
    bool empty() const { return mItems.empty(); }
    void clear() { mItems.clear(); }

    template <class Q>
    iterator find(const Q& key) {
        return std::find_if(mItems.begin(), mItems.end(), [&](const value_type& item) { return item.first == key; });
    }
    template <class Q>
    const_iterator find(const Q& key) const {
        return std::find_if(mItems.begin(), mItems.end(), [&](const value_type& item) { return item.first == key; });
    }
    template <class Q>
    bool contains(const Q& key) const {
        return find(key) != end();
    }

    /// The value of a key, made with its default at the end when absent.
    template <class Q>
    V& operator[](const Q& key) {
        auto it = find(key);
        if (it != end()) return it->second;
        mItems.emplace_back(K(key), V{});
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
    template <class Q>
    bool erase(const Q& key) {
        auto it = find(key);
        if (it == end()) return false;
        mItems.erase(it);
        return true;
    }
    // Written out rather than defaulted: a defaulted comparison makes some compilers complete
    // the value type early, and Value holds a map of itself.
    bool operator==(const OrderedMap& other) const { return mItems == other.mItems; }

private:
    template <class Q>
    static std::string KeyText(const Q& key) {
        if constexpr (std::is_convertible_v<const Q&, std::string_view>) {
            return std::string(std::string_view(key));
        } else {
            return std::to_string(key);
        }
    }
    std::vector<value_type> mItems;
};

}  // namespace sol
