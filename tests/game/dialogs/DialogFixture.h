#pragma once
// The game's dialogs opened by form id through the real form table and layouts, over the
// controller with its in-memory table (the match fixture), with the real managers of the
// profile, analytics, the remote configuration and the shop, a platform component whose
// bridge records requests and answers when told, and the English texts. With a window the
// same runs in the real frame loop and can be drawn.
#include <memory>
#include <string>
#include <vector>

#include "MatchFixture.h"
#include "engine/input/PointerInput.h"
#include "engine/render/Pixels.h"
#include "engine/scene/LayoutLibrary.h"
#include "engine/scene/Scene.h"
#include "framework/core/QXConfigComponent.h"
#include "framework/platform/AnalyticsBase.h"
#include "framework/platform/PlatformComponentBase.h"
#include "game/dialogs/DialogServices.h"
#include "game/forms/UGuiForm.h"
#include "services/localization/LocalizationComponent.h"
#include "services/ui/UIComponent.h"
#include "support/Driver.h"

namespace sol::game::test {

struct DialogOptions {
    /// The remote entries (key, JSON text); the shipped start configuration when empty.
    std::vector<std::pair<std::string, std::string>> remote;
    bool window = false;
    PixelSize size{540, 960};
    /// The deck rows of the match; the real deck table when empty.
    std::string deckRows;

    static DialogOptions Window(PixelSize size) {
        DialogOptions options;
        options.window = true;
        options.size = size;
        return options;
    }
    static DialogOptions Deck(std::string rows) {
        DialogOptions options;
        options.deckRows = std::move(rows);
        return options;
    }
};

class DialogFixture {
public:
    explicit DialogFixture(DialogOptions options = {});
    ~DialogFixture();

    /// The shipped start configuration's remote entries.
    static std::vector<std::pair<std::string, std::string>> ShippedRemote();
    /// Advances one frame: forms, notifications, the scene (timers, tweens).
    void Frames(int count = 1);
    void Wait(float seconds);
    /// Opens a form by id and lets it come up.
    UGuiForm* Open(int formId, const Value& userData = {});
    UGuiForm* Form(int formId) const;
    bool IsOpen(int formId) const;
    template <class T>
    T& Need(int formId) {
        auto* form = dynamic_cast<T*>(Form(formId));
        if (!form) throw StateError("form " + std::to_string(formId) + " is not open");
        return *form;
    }
    /// A tap through hit testing on the centre of the object at the path below the form.
    void Tap(int formId, const std::string& path);
    /// Whether a tap at the object's centre reaches that object's button.
    bool TapReaches(int formId, const std::string& path);
    /// The platform side reports an advertisement or a purchase result.
    void AdResult(AdsType kind, const std::string& placeId, CallBackStatus status);
    void PayResult(CallBackStatus status);
    /// The platform's product list: the ids with a price each.
    void Products(const std::vector<int>& payIds);
    std::string TextAt(int formId, const std::string& path) const;
    /// The English text of a key.
    std::string En(std::string_view key) const { return localization->GetString(key); }
    /// Forms opened since the last take, as "id" or "id data"; one-line messages (10003) are
    /// only recorded here.
    std::vector<std::string> TakeOpened() { return std::exchange(opened, {}); }
    /// Answers the last confirm question.
    void Answer(bool ok);
    void SavePng(const std::string& name);

    Match m;
    std::unique_ptr<sol::test::Driver> driver;
    std::unique_ptr<Scene> ownScene;
    Scene& scene;
    Object& canvas;
    LayoutLibrary layouts{SOLITAIRE_LAYOUTS};
    std::unique_ptr<ResourceComponent> resources;
    std::unique_ptr<LocalizationComponent> localization;
    std::unique_ptr<UIComponent> ui;
    QXConfigComponent config;
    std::unique_ptr<PlatformComponentBase> platform;
    std::unique_ptr<AnalyticsBase> analytics;
    std::vector<std::string> calls;  // what reached the platform side
    std::vector<std::string> opened;
    std::vector<ConfirmRequest> confirms;
    std::vector<int> sounds;
    bool adReady = true;
    /// The product of the latest purchase; its result names it, as the platform side's does.
    int lastPayId = 0;
    bool quit = false;
    std::int64_t nowMillis = 1'767'000'000'000;

private:
    float mTime = 0;
};

}  // namespace sol::game::test
