#include "game/entry/StartScene.h"

#include <nlohmann/json.hpp>

#include "base/Error.h"
#include "framework/core/QXConfigComponent.h"

namespace sol::game {
namespace {

using Json = nlohmann::ordered_json;

Json Parse(std::string_view text, const char* what) {
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) throw ParseError(std::string(what) + " is not a JSON object");
    return json;
}

void Merge(Json& into, const Json& over) {
    for (auto& [key, value] : over.items()) {
        if (value.is_object() && into.contains(key) && into[key].is_object())
            Merge(into[key], value);
        else
            into[key] = value;
    }
}

std::string TextOf(const Json& json, const char* key, std::string fallback = {}) {
    auto it = json.find(key);
    return it != json.end() && it->is_string() ? it->get<std::string>() : fallback;
}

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

void FillTexts(QXStringDictionary& table, const Json& json) {
    if (!json.is_object()) return;
    for (auto& [key, value] : json.items())
        table.Set(key, value.is_string() ? value.get<std::string>() : value.dump());
}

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
    if (overlayJson) Merge(json, Parse(*overlayJson, "the configuration file"));

    StartScene scene;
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
    if (auto it = json.find("UIGroups"); it != json.end() && it->is_object())
        for (auto& [name, depth] : it->items())
            scene.UIGroups.emplace_back(name, depth.is_number_integer() ? depth.get<int>() : 0);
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
