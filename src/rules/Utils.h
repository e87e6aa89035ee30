#pragma once
/// The random utilities of one deal: uniform shuffles and picks, list appends and a counter
/// of unique ids. Each instance draws from its own seeded source.
#include <utility>
#include <vector>

#include "base/Error.h"
#include "rules/Random.h"

namespace sol::rules {

class Utils {
public:
    Utils() = default;
    explicit Utils(std::uint64_t seed) : random(seed) {}

    /// Puts the elements in a uniformly random order, in place, and returns the same list.
    template <class T>
    std::vector<T>& ShuffleList(std::vector<T>& list) {
        for (int i = static_cast<int>(list.size()) - 1; i > 0; --i) {
            int j = random.Range(0, i + 1);
            std::swap(list[i], list[j]);
        }
        return list;
    }

    /// The element at a uniformly random index; the list must not be empty.
    template <class T>
    const T& RandomElement(const std::vector<T>& list) {
        if (list.empty()) throw IndexError("RandomElement of an empty list");
        return list[random.Range(0, static_cast<int>(list.size()))];
    }

    template <class T>
    std::vector<T>& AddTo(const std::vector<T>& from, std::vector<T>& to) {
        to.insert(to.end(), from.begin(), from.end());
        return to;
    }

    int GenerateUniqueID() { return ++uniqueID; }

    Random& Source() { return random; }

private:
    Random random;
    int uniqueID = 0;
};

}  // namespace sol::rules
