#pragma once
/// The framework's form functions: open, find and close forms by record or by id, with the
/// rule that forms of the group "Third" opened by id show one at a time, a picture loader for
/// images, and the frame-stepped fade of a canvas group.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Value.h"
#include "engine/scene/Routine.h"

namespace sol {

class CanvasGroup;
class Image;
class UGuiFormBase;
class UIComponent;
class UIFormBaseInfo;
class UIFormLogic;

class UIExtensionBase {
public:
    /// A waiting request of the group "Third".
    struct UIShowData {
        UIShowData(int id, std::string assetName, int priority, Value userData)
            : Id(id), AssetName(std::move(assetName)), UserData(std::move(userData)), Priority(priority) {}
        int Id;
        std::string AssetName;
        Value UserData;
        int Priority;
    };
    static inline const std::string ThirdGroup = "Third";

    static bool HasUIForm(UIComponent& ui, const UIFormBaseInfo& info, const std::string& uiGroupName = {});
    static bool IsLoadingUIForm(UIComponent& ui, const UIFormBaseInfo& info);
    static UGuiFormBase* GetUIForm(UIComponent& ui, const UIFormBaseInfo& info, const std::string& uiGroupName = {});
    static std::vector<UIFormLogic*> GetUIForms(UIComponent& ui, const UIFormBaseInfo& info);
    /// The serial id, or nothing when a single-instance form is open or loading.
    static std::optional<int> OpenUIForm(UIComponent& ui, const UIFormBaseInfo& info, const Value& userData = {});

    static bool HasUIForm(UIComponent& ui, int uiFormId, const std::string& uiGroupName = {});
    static UGuiFormBase* GetUIFormBase(UIComponent& ui, int uiFormId, const std::string& uiGroupName = {});
    static std::optional<int> OpenUIForm(UIComponent& ui, int uiFormId, const Value& userData = {});
    static void CloseUIForm(UIComponent& ui, UGuiFormBase& uiForm);
    static void CloseUIForm(UIComponent& ui, int uiFormId);

    /// Loads a picture or sprite asset into the image, then runs the action; failures are
    /// silent.
    static void ImageLoadAsset(Image& img, const std::string& filePath, std::function<void()> ac);
    /// Steps the group's alpha to the target over duration seconds of game time, once a frame
    /// from the frame it starts in; a duration of 0 or less sets it at once.
    static Routine FadeToAlpha(CanvasGroup& canvasGroup, float alpha, float duration);

    static const std::vector<UIShowData>& ShowFormList() { return sShowFormList; }
    static bool IsShowForm() { return sIsShowForm; }
    /// Forgets the waiting list and the busy mark of the group "Third".
    static void Init();

private:
    static const UIFormBaseInfo* GetUIFormInfo(int uiFormId);
    static void ShowNextForm(UIComponent& ui, const std::string& assetName);
    inline static std::vector<UIShowData> sShowFormList;
    inline static bool sIsShowForm = false;
};

}  // namespace sol
