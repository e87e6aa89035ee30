#include "framework/data/Controls.h"

namespace sol {

void QXDictionaryControl::Awake() {
    if (mKeys.empty() && mGroups.empty()) return;
    // The live dictionary is rebuilt from the stored form, as after any read of it.
    m_Value.m_keys = mKeys;
    m_Value.m_values = mGroups;
    m_Value.OnAfterDeserialize();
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
