#pragma once
/// Two one-line helpers that nearly every screen uses.
#include "engine/scene/Object.h"

namespace sol {

class QXVantorExtension {
public:
    /// Changes the object's own active state only when it differs. The engine's SetActive has
    /// the same guard, which is why screens may call either.
    static void TrySetActive(Object& gameObject, bool active) {
        if (gameObject.ActiveSelf() != active) gameObject.SetActive(active);
    }
    /// Adds to the entry of a key, or inserts it.
    template <class Map, class V>
    static void AddExt(Map& map, const typename Map::key_type& key, V value) {
        auto it = map.find(key);
        if (it == map.end()) {
            map.emplace(key, value);
        } else {
            it->second += value;
        }
    }
};

}  // namespace sol
