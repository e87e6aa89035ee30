/*
 * Opens, finds and closes forms by asset path, where the path comes either from a form's info or
 * from its data-table row. Opening by id also guards ThirdGroup, which admits one form at a time
 * through a shared flag; closing a form of that group through CloseUIForm leads to ShowNextForm,
 * which frees the flag and opens the next listed form. Image loading and the alpha fade stand
 * apart from this state, and both hold their target by handle because it can vanish while they
 * wait.
 */
#include "framework/ui/UIExtensionBase.h"

#include <algorithm>

#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/QXDebug.h"
#include "framework/ui/UGuiFormBase.h"
#include "framework/ui/UIFormBaseInfo.h"
#include "framework/util/AssetUtility.h"
#include "services/datatable/DataTableComponent.h"
#include "services/resource/ResourceComponent.h"
#include "services/ui/UIComponent.h"

namespace sol {

namespace {
// The suffix the engine gives an object made from a template, so the rest is the asset name.
constexpr std::size_t kCloneSuffix = 7;
const std::string kFormRoot = "UI";

// One path can have several open instances in different groups, so all of them are checked.
bool InGroup(UIComponent& ui, const std::string& path, const std::string& group) {
    auto forms = ui.GetUIForms(path);
    return std::any_of(forms.begin(), forms.end(), [&](UIFormLogic* f) { return f->UIGroupName() == group; });
}

/// The open form of a path, in the named group when one is named; a name that names no group
/// finds nothing.
UGuiFormBase* FormAt(UIComponent& ui, const std::string& path, const std::string& group) {
    // The cast gives null for a form that does not derive from UGuiFormBase, so null does not
    // prove that nothing is open at the path.
    if (group.empty()) return dynamic_cast<UGuiFormBase*>(ui.GetUIForm(path));
    if (!ui.HasUIGroup(group)) return nullptr;
    for (auto* form : ui.GetUIForms(path)) {
        if (form->UIGroupName() == group) return dynamic_cast<UGuiFormBase*>(form);
    }
    return nullptr;
}
}  // namespace

std::string UIFormBaseInfo::AssetPath() const {
    return AssetUtility::GetUIFormAsset(AssetName_, ModuleName_, RootName_);
}

// Clears the state shared by all callers: the waiting list and the flag of the exclusive group.
void UIExtensionBase::Init() {
    sShowFormList.clear();
    sIsShowForm = false;
}

bool UIExtensionBase::HasUIForm(UIComponent& ui, const UIFormBaseInfo& info, const std::string& group) {
    std::string path = info.AssetPath();
    if (group.empty()) return ui.HasUIForm(path);
    return ui.HasUIGroup(group) && InGroup(ui, path, group);
}

bool UIExtensionBase::IsLoadingUIForm(UIComponent& ui, const UIFormBaseInfo& info) {
    return ui.IsLoadingUIForm(info.AssetPath());
}

UGuiFormBase* UIExtensionBase::GetUIForm(UIComponent& ui, const UIFormBaseInfo& info, const std::string& group) {
    return FormAt(ui, info.AssetPath(), group);
}

std::vector<UIFormLogic*> UIExtensionBase::GetUIForms(UIComponent& ui, const UIFormBaseInfo& info) {
    return ui.GetUIForms(info.AssetPath());
}

// Empty when the form allows a single instance and one is open or still loading. Unlike opening by
// id, this neither reads nor sets the exclusive group's flag.
std::optional<int> UIExtensionBase::OpenUIForm(UIComponent& ui, const UIFormBaseInfo& info, const Value& userData) {
    std::string path = info.AssetPath();
    if (!info.AllowMultiInstance() && (ui.IsLoadingUIForm(path) || ui.HasUIForm(path))) return std::nullopt;
    return ui.OpenUIForm(path, info.UIGroupName(), 0, info.PauseCoveredUIForm(), userData);
}

// Null when there is no data-table service, no table of forms or no row with this id; the methods
// that take an id rely on this one check.
const UIFormBaseInfo* UIExtensionBase::GetUIFormInfo(int uiFormId) {
    if (!GameEntryBase::DataTable) return nullptr;
    auto* table = GameEntryBase::DataTable->GetDataTable<UIFormBaseInfo>();
    return table ? table->GetDataRow(uiFormId) : nullptr;
}

bool UIExtensionBase::HasUIForm(UIComponent& ui, int uiFormId, const std::string& group) {
    const auto* info = GetUIFormInfo(uiFormId);
    return info && HasUIForm(ui, *info, group);
}

UGuiFormBase* UIExtensionBase::GetUIFormBase(UIComponent& ui, int uiFormId, const std::string& group) {
    const auto* info = GetUIFormInfo(uiFormId);
    if (!info) return nullptr;
    // The lookup by id leaves the module out of the path, though opening by id puts it in.
    return FormAt(ui, AssetUtility::GetUIFormAsset(info->AssetName(), "", kFormRoot), group);
}

std::optional<int> UIExtensionBase::OpenUIForm(UIComponent& ui, int uiFormId, const Value& userData) {
    const auto* info = GetUIFormInfo(uiFormId);
    if (!info) {
        QXDebug::LogWarning("Can not load UI form '" + std::to_string(uiFormId) + "' from data table.");
        return std::nullopt;
    }
    if (info->UIGroupName() == ThirdGroup) {
        // A refused request of the exclusive group is dropped, not queued.
        if (sIsShowForm) return std::nullopt;
        sIsShowForm = true;
    }
    std::string path = AssetUtility::GetUIFormAsset(info->AssetName(), info->ModuleName(), kFormRoot);
    if (!info->AllowMultiInstance() && (ui.IsLoadingUIForm(path) || ui.HasUIForm(path))) return std::nullopt;
    return ui.OpenUIForm(path, info->UIGroupName(), 0, info->PauseCoveredUIForm(), userData);
}

void UIExtensionBase::CloseUIForm(UIComponent& ui, UGuiFormBase& uiForm) {
    // Group and name are copied first, so that nothing reads the form after it has been closed.
    std::string group = uiForm.UIGroupName();
    std::string name = uiForm.Owner().Name();
    ui.CloseUIForm(uiForm);
    if (group == ThirdGroup) ShowNextForm(ui, name);
}

// Looks in all groups, and does nothing when the lookup by id finds no form.
void UIExtensionBase::CloseUIForm(UIComponent& ui, int uiFormId) {
    if (auto* form = GetUIFormBase(ui, uiFormId)) CloseUIForm(ui, *form);
}

void UIExtensionBase::ShowNextForm(UIComponent& ui, const std::string& assetName) {
    if (!sShowFormList.empty()) {
        // The key is the object's name without its last 7 characters: a name of 11 characters
        // leaves the first 4, and one of 7 or fewer leaves an empty key.
        std::string key = assetName.size() > kCloneSuffix ? assetName.substr(0, assetName.size() - kCloneSuffix) : "";
        auto it = std::find_if(sShowFormList.begin(), sShowFormList.end(),
                               [&](const UIShowData& d) { return d.AssetName == key; });
        // Erases the first match only, so a form listed twice keeps its second entry.
        if (it != sShowFormList.end()) sShowFormList.erase(it);
    }
    // Must be cleared before the next form is opened, or OpenUIForm would refuse it as a second
    // form of the group.
    sIsShowForm = false;
    if (!sShowFormList.empty()) {
        // Taken as a copy, which stays valid if the list changes during the opening. The entry
        // itself remains at the front until a closing form's name matches it.
        UIShowData next = sShowFormList.front();
        OpenUIForm(ui, next.Id, next.UserData);
    }
}

// The callback runs only after the sprite has been set. Without a resource service, after a failed
// load or when the image has gone, it is not called, so callers must not wait for it.
void UIExtensionBase::ImageLoadAsset(Image& img, const std::string& filePath, std::function<void()> ac) {
    if (!GameEntryBase::Resource) return;
    Handle<Image> target(&img);
    auto apply = [target, ac](std::shared_ptr<const Sprite> sprite) {
        // The image may have gone while the asset loaded; that is not an error here.
        if (!sprite || !target) return;
        target->SetSprite(std::move(sprite));
        if (ac) ac();
    };
    GameEntryBase::Resource->LoadAsset<Texture>(
        filePath,
        [apply](std::shared_ptr<Texture> texture) {
            if (!texture) return;
            auto sprite = std::make_shared<Sprite>();
            sprite->texture = texture;
            // The sprite takes the size of the texture's picture, with its pivot in the middle.
            sprite->size = {static_cast<float>(texture->PictureSize().width),
                            static_cast<float>(texture->PictureSize().height)};
            sprite->pivot = {0.5f, 0.5f};
            apply(std::move(sprite));
        },
        [](const std::string&) {});
}

Routine UIExtensionBase::FadeToAlpha(CanvasGroup& canvasGroup, float alpha, float duration) {
    Handle<CanvasGroup> group(&canvasGroup);
    float t = 0;
    float start = group->Alpha();
    while (t < duration) {
        t += group->Time().delta;
        // The clamp keeps a long last frame from carrying the alpha past its target.
        group->SetAlpha(start + std::clamp(t / duration, 0.0f, 1.0f) * (alpha - start));
        co_await EndOfFrame();
        // The group may have been destroyed during the frame, so the handle is checked before it
        // is used again.
        if (!group) co_return;
    }
    group->SetAlpha(alpha);
}

}  // namespace sol
