#include "framework/data/Controls.h"

namespace sol {

QXDictionaryControl::StringTransformArrayDictionary& QXDictionaryControl::Live() const {
    if (!mKeys.empty() || !mGroups.empty()) {
        // The live dictionary is rebuilt from the stored form, as after any read of it; the form
        // is then spent, so later changes in code are not undone by a second rebuild.
        m_Value.m_keys = std::move(mKeys);
        m_Value.m_values = std::move(mGroups);
        m_Value.OnAfterDeserialize();
        mKeys.clear();
        mGroups.clear();
    }
    return m_Value;
}

void QXDictionaryControl::CopyState(const Component& original) {
    // A copy holds what the original holds now, groups changed in code included: its stored
    // form is written from the original's live dictionary, so the copy's handles are remapped
    // to its own objects with that form and its first read rebuilds the dictionary from it.
    const auto& from = static_cast<const QXDictionaryControl&>(original);
    mKeys.clear();
    mGroups.clear();
    for (const auto& [key, group] : from.Live()) {
        mKeys.push_back(key);
        mGroups.emplace_back().data = group;
    }
}

void ParseField(std::string_view text, QXDictionaryControl::TransformStorage& out, FieldContext& context) {
    out.data.clear();
    auto paths = text::Split(text, ',');
    if (paths.size() == 1 && text::Trim(paths[0]).empty()) return;
    out.data.resize(paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i)
        ParseField(text::Trim(paths[i]), out.data[i], context);
}

void RemapField(QXDictionaryControl::TransformStorage& group, const RemapTable& table) {
    RemapField(group.data, table);
}

}  // namespace sol
