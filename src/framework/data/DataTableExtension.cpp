#include "framework/data/DataTableExtension.h"

#include <nlohmann/json.hpp>

#include "base/Error.h"
#include "base/Number.h"
#include "base/Text.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/QXConfigComponent.h"
#include "framework/core/QXConstant.h"
#include "framework/core/QXDebug.h"
#include "services/datatable/DataTableComponent.h"

namespace sol {
namespace {

std::vector<std::string> Parts(std::string_view value, std::size_t needed) {
    auto parts = Utf8::Split(value, ',');
    if (parts.size() < needed) throw IndexError("Index was outside the bounds of the array.");
    return parts;
}

/// A colour channel of one byte: a number outside 0 to 255 is refused, not stretched.
float Channel(std::string_view text) {
    int value = ParseInt32(text);
    if (value < 0 || value > 255) throw OverflowError("\"" + std::string(text) + "\" is not a colour channel");
    return static_cast<float>(value) / 255.0f;
}

// Without a configuration there is no prefix or container to read: no row type then matches,
// so a load does nothing, as a load of an unknown type does.
std::string Custom(std::string_view key) {
    return GameEntryBase::QXConfig ? GameEntryBase::QXConfig->CustomStr(key) : std::string();
}

/// A JSON reader that keeps every member of an object, repeats included, in file order.
struct Member {
    std::string key;
    nlohmann::json value;
};

class OrderedObjects : public nlohmann::json_sax<nlohmann::json> {
public:
    /// One entry per element of the root array; an element that is not an object is kept as an
    /// entry without members, so that it fails for want of a "Language" where it stands.
    std::vector<std::vector<Member>> objects;
    bool failed = false;
    bool rootIsArray = false;
    /// A root "{}" is an empty tree like "[]": it holds no language and so adds nothing.
    bool rootIsEmptyObject = false;

    bool null() override { return Scalar(nullptr); }
    bool boolean(bool v) override { return Scalar(v); }
    bool number_integer(number_integer_t v) override { return Scalar(v); }
    bool number_unsigned(number_unsigned_t v) override { return Scalar(v); }
    bool number_float(number_float_t v, const string_t&) override { return Scalar(v); }
    bool string(string_t& v) override { return Scalar(v); }
    bool binary(binary_t&) override { return Scalar(nullptr); }
    bool start_object(std::size_t) override {
        ++mDepth;
        if (mDepth == 1) rootIsEmptyObject = true;
        if (mDepth == 2) Element(true);
        return true;
    }
    bool key(string_t& k) override {
        if (mDepth == 1) rootIsEmptyObject = false;
        if (mDepth == 2) mKey = k;
        return true;
    }
    // An entry's text is a JSON string; a nested value lies outside the format and is kept
    // as the text of an empty container ("{}" or "[]"), its contents unread.
    bool end_object() override {
        if (mDepth == 3 && mElementIsObject) objects.back().push_back({mKey, nlohmann::json::object()});
        --mDepth;
        return true;
    }
    bool start_array(std::size_t) override {
        ++mDepth;
        if (mDepth == 1) rootIsArray = true;
        if (mDepth == 2) Element(false);
        return true;
    }
    bool end_array() override {
        if (mDepth == 3 && mElementIsObject) objects.back().push_back({mKey, nlohmann::json::array()});
        --mDepth;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        failed = true;
        return false;
    }

private:
    void Element(bool isObject) {
        objects.emplace_back();
        mElementIsObject = isObject;
    }
    template <class T>
    bool Scalar(T value) {
        if (mDepth == 1) Element(false);
        if (mDepth == 2 && mElementIsObject) objects.back().push_back({mKey, nlohmann::json(value)});
        return true;
    }
    int mDepth = 0;
    bool mElementIsObject = false;
    std::string mKey;
};

std::string AsText(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    // A null is no text: the entry is kept with the empty text, not the word "null".
    if (value.is_null()) return {};
    return value.dump();
}

}  // namespace

void DataTableExtension::LoadDataTable(DataTableComponent& component, std::string_view name,
                                       const std::string& assetName, const void* userData) {
    LoadDataTable(component, name, assetName, userData, Custom(QXConstant::Config::CustomAssembly));
}

void DataTableExtension::LoadDataTable(DataTableComponent& component, std::string_view name,
                                       const std::string& assetName, const void* userData,
                                       std::string_view assemblyName) {
    // Without a configuration there is no name space yet: the prefix is left for the first
    // load that can read one, instead of being fixed to a prefix that matches no row type.
    if (DataRowClassPrefixName.empty() && GameEntryBase::QXConfig) {
        DataRowClassPrefixName =
            Custom(QXConstant::Config::CustomNameSpace) + "." + Custom(QXConstant::Config::CustomFilePrefix);
    }
    if (name.empty()) return;
    auto parts = Utf8::Split(name, '_');
    if (parts.size() > 2) return;
    std::string rowClass = DataRowClassPrefixName + parts[0] + ", " + std::string(assemblyName);
    QXDebug::LogD("{0}", rowClass);
    auto* table = component.CreateDataTable(rowClass, parts.size() == 2 ? parts[1] : std::string());
    if (!table) return;
    component.ReadData(*table, assetName, QXConstant::AssetPriority::DataTableAsset, userData);
}

Color DataTableExtension::ParseColor32(std::string_view value) {
    auto p = Parts(value, 4);
    return {Channel(p[0]), Channel(p[1]), Channel(p[2]), Channel(p[3])};
}
Color DataTableExtension::ParseColor(std::string_view value) {
    auto p = Parts(value, 4);
    return {ParseFloat(p[0]), ParseFloat(p[1]), ParseFloat(p[2]), ParseFloat(p[3])};
}
Vec4 DataTableExtension::ParseQuaternion(std::string_view value) { return ParseVector4(value); }
Rect DataTableExtension::ParseRect(std::string_view value) {
    auto p = Parts(value, 4);
    return {ParseFloat(p[0]), ParseFloat(p[1]), ParseFloat(p[2]), ParseFloat(p[3])};
}
Vec2 DataTableExtension::ParseVector2(std::string_view value) {
    auto p = Parts(value, 2);
    return {ParseFloat(p[0]), ParseFloat(p[1])};
}
Vec3 DataTableExtension::ParseVector3(std::string_view value) {
    auto p = Parts(value, 3);
    return {ParseFloat(p[0]), ParseFloat(p[1]), ParseFloat(p[2])};
}
Vec4 DataTableExtension::ParseVector4(std::string_view value) {
    auto p = Parts(value, 4);
    return {ParseFloat(p[0]), ParseFloat(p[1]), ParseFloat(p[2]), ParseFloat(p[3])};
}

bool LocalizationJsonHelper::ParseData(LocalizationComponent& localization, std::string_view text, const void*) {
    // No text, or JSON null, reads as no tree: there is nothing to add, which is no failure.
    const std::string_view trimmed = Utf8::Trim(text);
    if (trimmed.empty() || trimmed == "null") return true;
    OrderedObjects reader;
    bool parsed = nlohmann::json::sax_parse(text.begin(), text.end(), &reader);
    if (!parsed || reader.failed) return false;
    if (reader.rootIsEmptyObject) return true;
    // A dictionary is a list of per-language objects; any other tree is no dictionary.
    if (!reader.rootIsArray) return false;
    std::string current(LanguageName(localization.GetLanguage()));
    for (auto& object : reader.objects) {
        const Member* language = nullptr;
        for (auto& member : object) {
            if (member.key == "Language") language = &member;
        }
        if (!language) return false;
        if (AsText(language->value) != current) continue;
        for (auto& member : object) {
            if (member.key == "Language") continue;
            if (member.key.empty()) return false;  // an entry with no key is no entry
            if (!localization.AddRawString(member.key, AsText(member.value))) return false;
        }
    }
    return true;
}

Language LocalizationJsonHelper::SystemLanguage(Language device) {
    switch (device) {
        case Language::ChineseSimplified:
        case Language::ChineseTraditional:
        case Language::PortuguesePortugal:
        case Language::Unspecified:
        case Language::Afrikaans:
        case Language::Arabic:
        case Language::Basque:
        case Language::Belarusian:
        case Language::Bulgarian:
        case Language::Catalan:
        case Language::Czech:
        case Language::Danish:
        case Language::Dutch:
        case Language::Estonian:
        case Language::Faroese:
        case Language::Finnish:
        case Language::French:
        case Language::German:
        case Language::Greek:
        case Language::Hebrew:
        case Language::Hungarian:
        case Language::Icelandic:
        case Language::Indonesian:
        case Language::Italian:
        case Language::Japanese:
        case Language::Korean:
        case Language::Latvian:
        case Language::Lithuanian:
        case Language::Norwegian:
        case Language::Polish:
        case Language::Romanian:
        case Language::Russian:
        case Language::SerboCroatian:
        case Language::Slovak:
        case Language::Slovenian:
        case Language::Spanish:
        case Language::Swedish:
        case Language::Thai:
        case Language::Turkish:
        case Language::Ukrainian:
        case Language::Vietnamese: return device;
        case Language::PortugueseBrazil: return Language::PortuguesePortugal;
        default: return Language::English;
    }
}

}  // namespace sol
