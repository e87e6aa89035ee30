#pragma once
/// Containers that layouts and scenes store: each keeps a stored form of plain arrays that the
/// serializer writes and reads, and rebuilds its live content from it after every read.
#include <algorithm>
#include <any>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/Error.h"
#include "base/OrderedMap.h"
#include "engine/scene/Handle.h"

namespace sol {

class Button;
class Image;
class Text;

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

    /// The item read: throws KeyError for an absent key, and never adds one (write with Set).
    const TValue& operator[](const TKey& key) const { return m_dict.at(key); }
    TValue& operator[](const TKey& key) { return m_dict.at(key); }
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
    /// Copies the entries in their order into the array from the index on; throws ArgumentError
    /// when they do not fit.
    void CopyTo(std::vector<std::pair<TKey, TValue>>& array, std::size_t index) const {
        if (index > array.size() || array.size() - index < m_dict.size())
            throw ArgumentError("Destination array is not long enough to copy all the items in the collection.");
        for (auto& entry : m_dict)
            array[index++] = entry;
    }
    void Add(const std::pair<TKey, TValue>& pair) { Add(pair.first, pair.second); }

    // The untyped dictionary: keys and values held as std::any. A text key given as a C string
    // or a string view counts as text, as a caller of a text-keyed table would mean it.
    /// False for a key of another type.
    bool Contains(const std::any& key) const {
        auto typed = KeyOf(key);
        return typed && m_dict.contains(*typed);
    }
    /// The value, or an empty any for a key of another type or an absent one.
    std::any GetUntyped(const std::any& key) const {
        auto typed = KeyOf(key);
        if (!typed) return {};
        auto it = m_dict.find(*typed);
        return it == m_dict.end() ? std::any() : std::any(it->second);
    }
    /// Inserts or replaces; throws ArgumentError for a key or value of another type.
    void SetUntyped(const std::any& key, const std::any& value) { Set(RequiredKey(key), RequiredValue(value)); }
    /// As Add; throws ArgumentError for a key or value of another type.
    void AddUntyped(const std::any& key, const std::any& value) { Add(RequiredKey(key), RequiredValue(value)); }
    /// Does nothing for a key of another type.
    void RemoveUntyped(const std::any& key) {
        if (auto typed = KeyOf(key)) m_dict.erase(*typed);
    }
    /// Live views, as the typed ones: each key or value is wrapped as it is read.
    auto KeysUntyped() const {
        return std::views::keys(m_dict) | std::views::transform([](const TKey& key) { return std::any(key); });
    }
    auto ValuesUntyped() const {
        return std::views::values(m_dict) | std::views::transform([](const TValue& value) { return std::any(value); });
    }
    /// Each entry as a std::pair<TKey, TValue> in an any; throws ArgumentError when they do not fit.
    void CopyTo(std::vector<std::any>& array, std::size_t index) const {
        if (index > array.size() || array.size() - index < m_dict.size())
            throw ArgumentError("Destination array is not long enough to copy all the items in the collection.");
        for (auto& entry : m_dict)
            array[index++] = entry;
    }
    bool IsFixedSize() const { return false; }
    bool IsSynchronized() const { return false; }
    /// The object to lock on, which is the live map's.
    const void* SyncRoot() const { return &m_dict; }

    /// Live views of the map: they follow its later changes.
    auto Keys() const { return std::views::keys(m_dict); }
    auto Values() const { return std::views::values(m_dict); }
    /// One walk serves typed and untyped callers alike: an untyped caller wraps each entry as
    /// it goes, so there is no second enumerator.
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
    /// The key as a TKey, nothing for one of another type; throws ArgumentError for a null key.
    static std::optional<TKey> KeyOf(const std::any& key) {
        if (!key.has_value()) throw ArgumentError("Value cannot be null. (Parameter 'key')");
        if (auto* typed = std::any_cast<TKey>(&key)) return *typed;
        if constexpr (std::is_constructible_v<TKey, std::string_view>) {
            if (auto* chars = std::any_cast<const char*>(&key)) {
                if (!*chars) throw ArgumentError("Value cannot be null. (Parameter 'key')");
                return TKey(std::string_view(*chars));
            }
            if (auto* view = std::any_cast<std::string_view>(&key)) return TKey(*view);
        }
        return std::nullopt;
    }
    static TKey RequiredKey(const std::any& key) {
        auto typed = KeyOf(key);
        if (!typed) throw ArgumentError("The key is not of the dictionary's key type.");
        return *typed;
    }
    static TValue RequiredValue(const std::any& value) {
        if (auto* typed = std::any_cast<TValue>(&value)) return *typed;
        throw ArgumentError("The value is not of the dictionary's value type.");
    }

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

/// The root of the serializable sets.
class QXSerializableHashSetBase {
public:
    virtual ~QXSerializableHashSetBase() = default;
    class Storage {
    public:
        virtual ~Storage() = default;
    };
    /// The live set: elements in the order they went in, each once.
    template <class T>
    using HashSet = std::vector<T>;
};

/// A set whose stored form is one array.
template <class T>
class QXSerializableHashSet : public QXSerializableHashSetBase {
public:
    QXSerializableHashSet() = default;
    /// Starts as a copy of the set; an element given twice is held once.
    explicit QXSerializableHashSet(const std::vector<T>& source) { CopyFrom(source); }
    void CopyFrom(const std::vector<T>& source) {
        m_hashSet.clear();
        for (auto& item : source)
            Add(item);
    }
    /// Copies the elements in their order from the index on; throws ArgumentError when they do
    /// not fit.
    void CopyTo(std::vector<T>& array, std::size_t index) const {
        if (index > array.size() || array.size() - index < m_hashSet.size())
            throw ArgumentError("Destination array is not long enough to copy all the items in the collection.");
        std::copy(m_hashSet.begin(), m_hashSet.end(), array.begin() + static_cast<std::ptrdiff_t>(index));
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
    HashSet<T> m_hashSet;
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
    const T& operator[](std::size_t index) const {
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
        // Compared without adding, so that a huge count cannot wrap round to a short range.
        if (index > list.size() || count > list.size() - index)
            throw IndexError("Index and count do not denote a valid range.");
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index),
                   list.begin() + static_cast<std::ptrdiff_t>(index + count));
    }
    std::size_t Count() const { return list.size(); }
    bool IsReadOnly() const { return false; }
    /// Copies the elements from the index on; throws ArgumentError when they do not fit.
    void CopyTo(std::vector<T>& array, std::size_t index) const {
        if (index > array.size() || array.size() - index < list.size())
            throw ArgumentError("Destination array is not long enough to copy all the items in the collection.");
        std::copy(list.begin(), list.end(), array.begin() + static_cast<std::ptrdiff_t>(index));
    }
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
/// Widget tables of layouts, by name.
class QXButtonDictionary : public QXSerializableDictionary<std::string, Handle<Button>> {};
class QXImageDictionary : public QXSerializableDictionary<std::string, Handle<Image>> {};
class QXTextDictionary : public QXSerializableDictionary<std::string, Handle<Text>> {};

}  // namespace sol
