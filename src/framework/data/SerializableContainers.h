#pragma once
/// Containers that layouts and scenes store: each keeps a stored form of plain arrays that the
/// serializer writes and reads, and rebuilds its live content from it after every read.
#include <algorithm>
#include <any>
#include <optional>
#include <set>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "base/Error.h"
#include "base/OrderedMap.h"

namespace sol {

/// The root of every serializable dictionary, and of the value wrappers.
class QXSerializableDictionaryBaseRoot {
public:
    virtual ~QXSerializableDictionaryBaseRoot() = default;
    class Storage {
    public:
        virtual ~Storage() = default;
    };
};

/// A dictionary whose stored form is two parallel arrays, keys and values; the values are kept
/// as TStorage in that form.
template <class TKey, class TValue, class TStorage>
class QXSerializableDictionaryBase : public QXSerializableDictionaryBaseRoot {
public:
    using Dictionary = OrderedMap<TKey, TValue>;

    QXSerializableDictionaryBase() = default;
    explicit QXSerializableDictionaryBase(const Dictionary& source) : m_dict(source) {}

    /// Clears the live map and writes every entry of the source in its order.
    void CopyFrom(const Dictionary& source) {
        m_dict.clear();
        for (auto& [key, value] : source)
            m_dict.set(key, value);
    }

    /// Throws KeyError for an absent key.
    const TValue& operator[](const TKey& key) const { return m_dict.at(key); }
    TValue& operator[](const TKey& key) { return m_dict[key]; }
    const TValue& At(const TKey& key) const { return m_dict.at(key); }
    void Set(const TKey& key, TValue value) { m_dict.set(key, std::move(value)); }
    bool ContainsKey(const TKey& key) const { return m_dict.contains(key); }
    /// Throws KeyError when the key is present.
    void Add(const TKey& key, TValue value) {
        if (m_dict.contains(key)) throw KeyError("An item with the same key has already been added.");
        m_dict.set(key, std::move(value));
    }
    bool Remove(const TKey& key) { return m_dict.erase(key); }
    bool TryGetValue(const TKey& key, TValue& value) const {
        auto it = m_dict.find(key);
        if (it == m_dict.end()) {
            value = TValue{};
            return false;
        }
        value = it->second;
        return true;
    }
    std::size_t Count() const { return m_dict.size(); }
    bool IsReadOnly() const { return false; }
    void Clear() { m_dict.clear(); }
    /// Present with an equal value.
    bool Contains(const std::pair<TKey, TValue>& pair) const {
        auto it = m_dict.find(pair.first);
        return it != m_dict.end() && it->second == pair.second;
    }
    bool Remove(const std::pair<TKey, TValue>& pair) { return Contains(pair) && m_dict.erase(pair.first); }
    /// The untyped test: false for a key of another type.
    bool Contains(const std::any& key) const {
        auto* typed = std::any_cast<TKey>(&key);
        return typed && m_dict.contains(*typed);
    }
    std::vector<TKey> Keys() const {
        std::vector<TKey> keys;
        for (auto& [key, value] : m_dict)
            keys.push_back(key);
        return keys;
    }
    std::vector<TValue> Values() const {
        std::vector<TValue> values;
        for (auto& [key, value] : m_dict)
            values.push_back(value);
        return values;
    }
    auto begin() const { return m_dict.begin(); }
    auto end() const { return m_dict.end(); }
    const Dictionary& Live() const { return m_dict; }

    /// Before a write: the live map into the two arrays.
    void OnBeforeSerialize() {
        m_keys.emplace();
        m_values.emplace();
        m_keys->reserve(m_dict.size());
        m_values->resize(m_dict.size());
        std::size_t i = 0;
        for (auto& [key, value] : m_dict) {
            m_keys->push_back(key);
            SetValue(*m_values, i++, value);
        }
    }
    /// After a read: the arrays into the live map, a repeated key keeping its last value; arrays
    /// absent or of unequal length change nothing.
    void OnAfterDeserialize() {
        if (!m_keys || !m_values || m_keys->size() != m_values->size()) return;
        m_dict.clear();
        for (std::size_t i = 0; i < m_keys->size(); ++i)
            m_dict.set((*m_keys)[i], GetValue(*m_values, i));
        m_keys.reset();
        m_values.reset();
    }

    /// The stored form, present from a write until the next successful read.
    std::optional<std::vector<TKey>> m_keys;
    std::optional<std::vector<TStorage>> m_values;

protected:
    virtual void SetValue(std::vector<TStorage>& storage, std::size_t i, const TValue& value) = 0;
    virtual TValue GetValue(const std::vector<TStorage>& storage, std::size_t i) const = 0;

private:
    Dictionary m_dict;
};

namespace QXSerializableDictionaryStorage {
/// The value wrapper of the three-parameter form: one public field.
template <class T>
class Storage : public QXSerializableDictionaryBaseRoot::Storage {
public:
    T data{};
};
}  // namespace QXSerializableDictionaryStorage

/// Values stored as they are, or, with a TStorage, each inside a fresh wrapper record.
template <class TKey, class TValue, class TStorage = void>
class QXSerializableDictionary : public QXSerializableDictionaryBase<TKey, TValue, TStorage> {
public:
    using QXSerializableDictionaryBase<TKey, TValue, TStorage>::QXSerializableDictionaryBase;

protected:
    void SetValue(std::vector<TStorage>& storage, std::size_t i, const TValue& value) override {
        storage[i] = TStorage();
        storage[i].data = value;
    }
    TValue GetValue(const std::vector<TStorage>& storage, std::size_t i) const override { return storage[i].data; }
};

template <class TKey, class TValue>
class QXSerializableDictionary<TKey, TValue, void> : public QXSerializableDictionaryBase<TKey, TValue, TValue> {
public:
    using QXSerializableDictionaryBase<TKey, TValue, TValue>::QXSerializableDictionaryBase;

protected:
    void SetValue(std::vector<TValue>& storage, std::size_t i, const TValue& value) override { storage[i] = value; }
    TValue GetValue(const std::vector<TValue>& storage, std::size_t i) const override { return storage[i]; }
};

/// A set whose stored form is one array.
template <class T>
class QXSerializableHashSet {
public:
    QXSerializableHashSet() = default;
    void CopyFrom(const std::vector<T>& source) {
        m_hashSet.clear();
        m_order.clear();
        for (auto& item : source)
            Add(item);
    }
    /// False when the element was already there.
    bool Add(const T& item) {
        if (Contains(item)) return false;
        m_hashSet.push_back(item);
        return true;
    }
    bool Remove(const T& item) {
        for (auto it = m_hashSet.begin(); it != m_hashSet.end(); ++it) {
            if (*it == item) {
                m_hashSet.erase(it);
                return true;
            }
        }
        return false;
    }
    bool Contains(const T& item) const {
        for (auto& element : m_hashSet) {
            if (element == item) return true;
        }
        return false;
    }
    void UnionWith(const std::vector<T>& other) {
        for (auto& item : other)
            Add(item);
    }
    void IntersectWith(const std::vector<T>& other) {
        std::vector<T> kept;
        for (auto& item : m_hashSet) {
            if (std::find(other.begin(), other.end(), item) != other.end()) kept.push_back(item);
        }
        m_hashSet = std::move(kept);
    }
    void ExceptWith(const std::vector<T>& other) {
        for (auto& item : other)
            Remove(item);
    }
    void SymmetricExceptWith(const std::vector<T>& other) {
        for (auto& item : Unique(other)) {
            if (!Remove(item)) Add(item);
        }
    }
    bool IsSubsetOf(const std::vector<T>& other) const {
        for (auto& item : m_hashSet) {
            if (std::find(other.begin(), other.end(), item) == other.end()) return false;
        }
        return true;
    }
    bool IsSupersetOf(const std::vector<T>& other) const {
        for (auto& item : other) {
            if (!Contains(item)) return false;
        }
        return true;
    }
    bool IsProperSubsetOf(const std::vector<T>& other) const {
        return IsSubsetOf(other) && Unique(other).size() > m_hashSet.size();
    }
    bool IsProperSupersetOf(const std::vector<T>& other) const {
        return IsSupersetOf(other) && m_hashSet.size() > Unique(other).size();
    }
    bool Overlaps(const std::vector<T>& other) const {
        for (auto& item : other) {
            if (Contains(item)) return true;
        }
        return false;
    }
    bool SetEquals(const std::vector<T>& other) const { return IsSubsetOf(other) && IsSupersetOf(other); }
    std::size_t Count() const { return m_hashSet.size(); }
    bool IsReadOnly() const { return false; }
    void Clear() { m_hashSet.clear(); }
    auto begin() const { return m_hashSet.begin(); }
    auto end() const { return m_hashSet.end(); }

    void OnBeforeSerialize() { m_keys = m_hashSet; }
    void OnAfterDeserialize() {
        if (!m_keys) return;
        m_hashSet.clear();
        for (auto& item : *m_keys)
            Add(item);
        m_keys.reset();
    }

    std::optional<std::vector<T>> m_keys;

private:
    static std::vector<T> Unique(const std::vector<T>& items) {
        std::vector<T> out;
        for (auto& item : items) {
            if (std::find(out.begin(), out.end(), item) == out.end()) out.push_back(item);
        }
        return out;
    }
    std::vector<T> m_hashSet;
    std::vector<T> m_order;
};

/// A map rebuilt after every read from two authored lists that it never rewrites: entries made
/// at run time are lost at the next read.
template <class TKey, class TValue>
class SerializableDictionary : public OrderedMap<TKey, TValue> {
public:
    void OnBeforeSerialize() {}
    /// Pairs up to the shorter list; a repeated key throws KeyError, keeping what came before.
    void OnAfterDeserialize() {
        this->clear();
        std::size_t n = std::min(_keys.size(), _values.size());
        for (std::size_t i = 0; i < n; ++i) {
            if (this->contains(_keys[i])) throw KeyError("An item with the same key has already been added.");
            this->set(_keys[i], _values[i]);
        }
    }
    std::vector<TKey> _keys;
    std::vector<TValue> _values;
};

/// A list behind a wrapper.
template <class T>
class SerializableList {
public:
    SerializableList() = default;
    explicit SerializableList(std::vector<T> items) : list(std::move(items)) {}
    explicit SerializableList(std::size_t capacity) { list.reserve(capacity); }

    /// Throws IndexError outside the list.
    T& operator[](std::size_t index) {
        if (index >= list.size()) throw IndexError("Index was out of range.");
        return list[index];
    }
    int IndexOf(const T& item) const {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i] == item) return static_cast<int>(i);
        }
        return -1;
    }
    void Insert(std::size_t index, T item) {
        if (index > list.size()) throw IndexError("Index must be within the bounds of the List.");
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
    }
    void RemoveAt(std::size_t index) {
        if (index >= list.size()) throw IndexError("Index was out of range.");
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    }
    void RemoveRange(std::size_t index, std::size_t count) {
        if (index + count > list.size()) throw IndexError("Index and count do not denote a valid range.");
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index),
                   list.begin() + static_cast<std::ptrdiff_t>(index + count));
    }
    std::size_t Count() const { return list.size(); }
    bool IsReadOnly() const { return false; }
    void Add(T item) { list.push_back(std::move(item)); }
    void Clear() { list.clear(); }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }
    bool Remove(const T& item) {
        int index = IndexOf(item);
        if (index < 0) return false;
        RemoveAt(static_cast<std::size_t>(index));
        return true;
    }
    auto begin() const { return list.begin(); }
    auto end() const { return list.end(); }

    std::vector<T> list;
};

class QXStringDictionary : public QXSerializableDictionary<std::string, std::string> {};
/// Widget tables of layouts; the widgets are the engine's, held here without their type.
class QXButtonDictionary : public QXSerializableDictionary<std::string, std::any> {};
class QXImageDictionary : public QXSerializableDictionary<std::string, std::any> {};
class QXTextDictionary : public QXSerializableDictionary<std::string, std::any> {};

}  // namespace sol
