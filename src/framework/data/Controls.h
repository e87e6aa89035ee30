#pragma once
/// Groups of scene objects set on a layout, reached by position or by a text key without a
/// search of the hierarchy.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "framework/data/SerializableContainers.h"

namespace sol {

class QXArrayControl : public Component {
public:
    std::vector<Handle<Object>>& Value() { return mValue; }
    /// Throws IndexError outside 0..Count()-1.
    Object* operator[](int index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= mValue.size())
            throw IndexError("no object at " + std::to_string(index) + " of " + std::to_string(mValue.size()));
        return mValue[static_cast<std::size_t>(index)].Get();
    }
    int Count() const { return static_cast<int>(mValue.size()); }
    static constexpr auto Fields() { return std::tuple{Field{"mValue", &QXArrayControl::mValue}}; }

private:
    std::vector<Handle<Object>> mValue;
};

class QXDictionaryControl : public Component {
public:
    class TransformStorage : public QXSerializableDictionaryStorage::Storage<std::vector<Handle<Object>>> {};
    class StringTransformArrayDictionary
        : public QXSerializableDictionary<std::string, std::vector<Handle<Object>>, TransformStorage> {};

    /// The list under a key; throws KeyError for an absent key.
    const std::vector<Handle<Object>>& operator[](const std::string& key) const { return Live().At(key); }
    int Count() const { return static_cast<int>(Live().Count()); }
    int ListCount(const std::string& key) const {
        return Live().ContainsKey(key) ? static_cast<int>(Live().At(key).size()) : 0;
    }
    bool ContainsKey(const std::string& key) const { return Live().ContainsKey(key); }
    StringTransformArrayDictionary& Dictionary() { return Live(); }

    /// The layout's stored form: the keys, and for each key its objects by path, the groups
    /// apart by ";" and the objects of one group by ",":
    ///     <QXDictionaryControl Keys="Row;Col" Groups="A,B,C;D"/>
    /// A key given twice keeps the group given last. The stored form sits beside the dictionary
    /// because a layout sets only a component's own fields; a copy rebuilds its dictionary from it.
    static constexpr auto Fields() {
        return std::tuple{Field{"Keys", &QXDictionaryControl::mKeys}, Field{"Groups", &QXDictionaryControl::mGroups}};
    }

protected:
    void CopyState(const Component& original) override;

private:
    /// The live dictionary, first rebuilt from a stored form not read yet. The rebuild waits for
    /// the first use rather than for Awake, which an object the layout keeps hidden does not get
    /// until it is shown.
    StringTransformArrayDictionary& Live() const;

    mutable StringTransformArrayDictionary m_Value;
    mutable std::vector<std::string> mKeys;
    mutable std::vector<TransformStorage> mGroups;
};

/// One group of a dictionary control in a layout: object paths separated by ",".
void ParseField(std::string_view text, QXDictionaryControl::TransformStorage& out, FieldContext& context);
void RemapField(QXDictionaryControl::TransformStorage& group, const RemapTable& table);

}  // namespace sol
