/*
 * Turns the start scene's JSON, with the player's configuration laid over it, into a StartScene.
 * Read parses and merges the two documents, checks the kinds of the known members and picks out
 * the values the start needs. Check then holds the procedures and the built-in files against what
 * the start requires. Apply parses the merged text that Read kept and copies the settings into the
 * configuration component. Problems found by the checks are thrown as ParseError with a one-line
 * reason, which StartGame turns into StartConfigError when it comes from Read or Check.
 */
#include "game/entry/StartScene.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>

#include "base/Error.h"
#include "framework/core/QXConfigComponent.h"

namespace sol::game {
namespace {

using Json = nlohmann::ordered_json;

Json Parse(std::string_view text, const char* what) {
    // The false turns the library's exceptions off: broken text gives a discarded value, reported
    // below in one line. Valid JSON that is not an object, such as a list, is refused there too.
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) throw ParseError(std::string(what) + " is not a JSON object");
    return json;
}

// Objects are merged member by member, while lists, texts, numbers and null replace the old value
// whole. Laying {"Resource": {"Mode": "Editor"}} over a Resource with Mode "Package" and
// UpdateRetryCount 3 changes the mode and keeps the 3.
void Merge(Json& into, const Json& over) {
    for (auto& [key, value] : over.items()) {
        if (value.is_object() && into.contains(key) && into[key].is_object())
            Merge(into[key], value);
        else
            into[key] = value;
    }
}

// A member of another kind counts as missing and gives the fallback.
std::string TextOf(const Json& json, const char* key, std::string fallback = {}) {
    auto it = json.find(key);
    return it != json.end() && it->is_string() ? it->get<std::string>() : fallback;
}

/// The start configuration is read by people: a wrong value is named with where it sits and
/// what it is, shortened to fit the one line that reports it.
[[noreturn]] void Wrong(const std::string& where, const std::string& kind, const Json& value) {
    std::string shown = value.dump();
    // 37 characters and three dots make exactly the 40 allowed.
    if (shown.size() > 40) shown = shown.substr(0, 37) + "...";
    throw ParseError("the start configuration's " + where + " must be " + kind + ", not " + shown);
}

// The parser stores non-negative whole numbers as unsigned 64-bit values, so they are compared
// unsigned: read as signed, 18446744073709551615 would turn into -1 and pass. 2147483648 is
// refused as one above the largest int, and 3.0 because it is a floating-point number.
bool IsInt(const Json& value) {
    if (!value.is_number_integer()) return false;
    if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::numeric_limits<int>::max();
    const auto number = value.get<std::int64_t>();
    return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
}

/// Checks the kind of every member the game reads, so that none fails later, half-way through
/// the start. Members that are missing keep their defaults.
class Kinds {
public:
    Kinds(const Json& json, std::string prefix = {}) : mJson(json), mPrefix(std::move(prefix)) {}

    const Kinds& Text(const char* key) const { return Is(key, "a text", &Json::is_string); }
    const Kinds& Truth(const char* key) const { return Is(key, "true or false", &Json::is_boolean); }
    const Kinds& Object(const char* key) const { return Is(key, "an object", &Json::is_object); }
    // IsInt is tested first, so that get<int> sees only values that fit. The bound is inclusive:
    // with least at 0, zero passes and -1 is reported.
    const Kinds& Int(const char* key, int least = std::numeric_limits<int>::min()) const {
        if (auto* value = Find(key); value && (!IsInt(*value) || value->get<int>() < least))
            Wrong(Where(key), least == 0 ? "a whole number, 0 or more" : "a whole number", *value);
        return *this;
    }
    const Kinds& Texts(const char* key) const {
        if (auto* value = Find(key)) {
            if (!value->is_array()) Wrong(Where(key), "a list of texts", *value);
            for (auto& item : *value)
                if (!item.is_string()) Wrong(Where(key) + " item", "a text", item);
        }
        return *this;
    }
    // A value that is not a text matches no name and ends in the same error, which lists the names
    // allowed.
    const Kinds& OneOf(const char* key, std::initializer_list<const char*> names) const {
        if (auto* value = Find(key)) {
            std::string list;
            for (const char* name : names) {
                if (value->is_string() && value->get<std::string>() == name) return *this;
                list += std::string(list.empty() ? "" : ", ") + name;
            }
            Wrong(Where(key), "one of " + list, *value);
        }
        return *this;
    }
    /// The members of an object member, when it is there.
    Kinds In(const char* key) const {
        auto* value = Find(key);
        return Kinds(value ? *value : Empty(), Where(key) + ".");
    }
    // For objects whose member names are free, such as UIGroups, where Read takes each value as an
    // int.
    const Kinds& IntValues() const {
        for (auto& [name, value] : mJson.items())
            if (!IsInt(value)) Wrong(mPrefix + name, "a whole number", value);
        return *this;
    }

private:
    // Static because the checker keeps only a reference; a temporary object would be gone before
    // the checks ran.
    static const Json& Empty() {
        static const Json empty = Json::object();
        return empty;
    }
    const Json* Find(const char* key) const {
        auto it = mJson.find(key);
        return it == mJson.end() ? nullptr : &*it;
    }
    std::string Where(const char* key) const { return mPrefix + key; }
    const Kinds& Is(const char* key, const char* kind, bool (Json::*test)() const noexcept) const {
        if (auto* value = Find(key); value && !(value->*test)()) Wrong(Where(key), kind, *value);
        return *this;
    }

    // Referred to, not copied, so the document must outlive the checker.
    const Json& mJson;
    std::string mPrefix;
};

// Members not named here pass unchecked, so one that Read or Apply begins to use needs its check
// here as well. In each chain Object stands before In, so a value of the wrong kind is reported
// before its members are looked at.
void CheckKinds(const Json& json) {
    Kinds top(json);
    top.Text("ChannelName").Text("VersionName").Text("DebugDeviceUniqueID").Text("DebugOpenId");
    top.OneOf("LoadType", {"Text", "Bytes", "Json", "OnlyTextInEditor"});
    top.Int("DataVersion").Int("CodeVersion").Int("GameId");
    top.Truth("IsDebugTestUrl").Truth("IsDebugDeviceID").Truth("IsDebugOpenId");
    top.Object("netConfigs").Object("AbTest").Object("QrConfigs").Object("TestDeviceIds");
    top.Object("Custom").Object("AdConfig");
    top.Object("Procedure").In("Procedure").Text("Entrance").Texts("Available");
    top.Object("Resource").In("Resource").OneOf("Mode", {"Package", "Updatable", "Editor"}).Int("UpdateRetryCount", 0);
    top.Object("UIGroups").In("UIGroups").IntValues();
    top.Texts("SoundGroups");
    top.Object("BuiltinData").In("BuiltinData").Text("DefaultDictionary").Text("VersionInfo").Object("BuildInfo");
}

// The whole-number test must precede the general one, which is true for whole numbers too: 5
// becomes an Int and 5.0 a Float. Lists, objects and null are kept as their JSON text.
QXGroup GroupOf(const std::string& name, const Json& value) {
    if (value.is_boolean()) return QXGroup(QXGroup::DataType::Bool, name, value.get<bool>());
    if (value.is_number_integer()) return QXGroup(QXGroup::DataType::Int, name, value.get<int>());
    if (value.is_number()) return QXGroup(QXGroup::DataType::Float, name, value.get<float>());
    if (value.is_string()) return QXGroup(QXGroup::DataType::String, name, value.get<std::string>());
    return QXGroup(QXGroup::DataType::String, name, value.dump());
}

void FillGroups(QXGroupDictionary& table, const Json& json) {
    if (!json.is_object()) return;
    for (auto& [key, value] : json.items())
        table.Set(key, GroupOf(key, value));
}

// Values that are not texts are stored as their JSON form, so 5 becomes "5" and true becomes
// "true".
void FillTexts(QXStringDictionary& table, const Json& json) {
    if (!json.is_object()) return;
    for (auto& [key, value] : json.items())
        table.Set(key, value.is_string() ? value.get<std::string>() : value.dump());
}

// The names repeat the LoadType list in CheckKinds; a new type has to be added in both places.
QXLoadType LoadTypeOf(const std::string& name) {
    if (name == "Text") return QXLoadType::Text;
    if (name == "Bytes") return QXLoadType::Bytes;
    if (name == "Json") return QXLoadType::Json;
    if (name == "OnlyTextInEditor") return QXLoadType::OnlyTextInEditor;
    throw ParseError("the start scene's LoadType '" + name + "' is not Text, Bytes, Json or OnlyTextInEditor");
}

}  // namespace

StartScene StartScene::Read(std::string_view sceneJson, std::optional<std::string_view> overlayJson) {
    Json json = Parse(sceneJson, "the start scene");
    // Merging comes before the checks, so they judge the values that will really be used,
    // whichever document they came from.
    if (overlayJson) Merge(json, Parse(*overlayJson, "the configuration file"));

    // Must precede the reads below: value() and get() throw the JSON library's own exception on a
    // wrong kind, and StartGame catches only ParseError as a fault of the configuration.
    CheckKinds(json);

    StartScene scene;
    // The merged document is kept as text for Apply, so the overlay reaches the component's
    // settings as well.
    scene.Text = json.dump();
    if (auto it = json.find("Procedure"); it != json.end() && it->is_object()) {
        scene.Entrance = TextOf(*it, "Entrance", scene.Entrance);
        for (auto& name : it->value("Available", Json::array()))
            if (name.is_string()) scene.Available.push_back(name.get<std::string>());
    }
    if (auto it = json.find("Resource"); it != json.end() && it->is_object()) {
        scene.ResourceMode = TextOf(*it, "Mode", scene.ResourceMode);
        scene.UpdateRetryCount = it->value("UpdateRetryCount", scene.UpdateRetryCount);
    }
    // The ordered JSON type keeps the members in document order, and so the groups are listed as
    // written; groups that only the overlay names come last.
    if (auto it = json.find("UIGroups"); it != json.end() && it->is_object())
        for (auto& [name, depth] : it->items())
            scene.UIGroups.emplace_back(name, depth.get<int>());
    for (auto& name : json.value("SoundGroups", Json::array()))
        if (name.is_string()) scene.SoundGroups.push_back(name.get<std::string>());
    if (auto it = json.find("BuiltinData"); it != json.end() && it->is_object()) {
        scene.DefaultDictionaryAsset = TextOf(*it, "DefaultDictionary");
        scene.VersionInfoAsset = TextOf(*it, "VersionInfo");
        if (auto build = it->find("BuildInfo"); build != it->end() && build->is_object())
            scene.BuildInfoText = build->dump();
    }
    return scene;
}

// Goes from the general to the particular, so the message fits the mistake: an unknown entrance is
// reported as such before a known one is refused for not being the first step of the start road.
void StartScene::Check(const std::string& contentFolder) const {
    auto known = [](std::string_view name, const auto& list) {
        return std::find(list.begin(), list.end(), name) != list.end();
    };
    if (!known(Entrance, kProcedures))
        throw ParseError("the start configuration's entrance procedure '" + Entrance + "' is unknown");
    if (Entrance != kStartRoad.front())
        throw ParseError("the start configuration's entrance procedure must be " + std::string(kStartRoad.front()) +
                         ", which begins the start, not " + Entrance);
    // An empty list is accepted and skips both tests. A list that is given may hold only known
    // procedures and must include every step of the start road, in whatever order.
    if (!Available.empty()) {
        for (auto& name : Available)
            if (!known(name, kProcedures))
                throw ParseError("the start configuration lists an unknown procedure '" + name + "'");
        for (auto name : kStartRoad)
            if (!known(name, Available))
                throw ParseError("the start configuration's procedures leave out " + std::string(name) +
                                 ", which the start needs");
    }
    if (BuildInfoText.empty()) throw ParseError("the start configuration's BuiltinData has no BuildInfo record");
    // The pairs hold pointers, so the loop reads the members themselves without copying them. An
    // empty name is told apart from one that leads to no regular file below the content folder.
    for (auto [member, asset] :
         {std::pair{"VersionInfo", &VersionInfoAsset}, std::pair{"DefaultDictionary", &DefaultDictionaryAsset}}) {
        if (asset->empty()) throw ParseError("the start configuration's BuiltinData has no " + std::string(member));
        if (!std::filesystem::is_regular_file(std::filesystem::path(contentFolder) / *asset))
            throw ParseError("the start configuration's BuiltinData." + std::string(member) + " '" + *asset +
                             "' names no file of the content");
    }
}

// Needs a scene filled by Read, whose stored text is parsed here without a fallback. Each plain
// setting falls back to the component's present value, so a member absent from the document
// changes nothing. The tables are added to without being emptied first, while _Resources is
// cleared at the end.
void StartScene::Apply(QXConfigComponent& config) const {
    Json json = Json::parse(Text);
    config.ChannelName = json.value("ChannelName", config.ChannelName);
    if (json.contains("LoadType")) config.LoadType = LoadTypeOf(json["LoadType"].get<std::string>());
    config.DataVersion = json.value("DataVersion", config.DataVersion);
    config.CodeVersion = json.value("CodeVersion", config.CodeVersion);
    config.VersionName = json.value("VersionName", config.VersionName);
    config.GameId = json.value("GameId", config.GameId);
    config.IsDebugTestUrl = json.value("IsDebugTestUrl", config.IsDebugTestUrl);
    config.IsDebugDeviceID = json.value("IsDebugDeviceID", config.IsDebugDeviceID);
    config.DebugDeviceUniqueID = json.value("DebugDeviceUniqueID", config.DebugDeviceUniqueID);
    config.IsDebugOpenId = json.value("IsDebugOpenId", config.IsDebugOpenId);
    config.DebugOpenId = json.value("DebugOpenId", config.DebugOpenId);
    FillTexts(config.netConfigs, json.value("netConfigs", Json::object()));
    FillTexts(config.mAbTestDic, json.value("AbTest", Json::object()));
    FillTexts(config.mQrConfigs, json.value("QrConfigs", Json::object()));
    FillTexts(config.mTestDeviceIds, json.value("TestDeviceIds", Json::object()));
    FillGroups(config.mCustomDic, json.value("Custom", Json::object()));
    FillGroups(config.mAdConfigDic, json.value("AdConfig", Json::object()));
    config._Resources.clear();
}

}  // namespace sol::game
