// The settings and the guide in the language with the longest texts the game ships, drawn in
// a phone window and stepped frame by frame: half a second after opening, every label too
// large for its place shrinks one point a frame until it fits or reaches its smallest size.
#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "base/File.h"
#include "engine/scene/LayoutRect.h"
#include "engine/scene/Object.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "framework/core/QXNotification.h"
#include "framework/widgets/SmallAnimations.h"
#include "game/forms/UIExtension.h"

namespace sol::game::test {
namespace {

constexpr const char* kLongest = "French";

struct FitCase {
    int formId;
    const char* name;
    Value data;
};

bool Fits(const ChangeTextSize& fit) {
    const Vec2 size = fit.Owner().Need<LayoutRect>().Size();
    return size.x <= fit.fixedWidth && size.y <= fit.fixedHeight;
}

TEST(TextFit, LongTranslatedLabelsShrinkAPointAFrameUntilTheyFitTheirPlace) {
    DialogFixture f(DialogOptions::Window({540, 960}));
    f.localization->RemoveAllRawStrings();
    const Value texts = Value::Parse(File::Read(std::string(SOLITAIRE_TEXTS) + "/Default/" + kLongest + ".json"));
    for (const auto& [key, value] : texts.AsMap())
        f.localization->AddRawString(key, value.AsText());
    f.localization->SetLanguage(*ParseLanguage(kLongest));

    const FitCase cases[] = {{FormId::GameSettingForm, "settings", {}}, {FormId::GuiderForm, "guide", Value(1)}};
    for (const FitCase& k : cases) {
        SCOPED_TRACE(k.name);
        UGuiForm* form = f.Open(k.formId, k.data);
        ASSERT_NE(form, nullptr);
        const auto fits = form->Owner().FindAllInChildren<ChangeTextSize>(true);
        ASSERT_FALSE(fits.empty()) << "no label of the screen fits itself";
        std::vector<int> start;
        for (auto* fit : fits)
            start.push_back(static_cast<int>(fit->Need<Text>().FontSize()));

        // Nothing shrinks before the screen checks its labels.
        f.Wait(0.4f);
        for (size_t i = 0; i < fits.size(); ++i)
            EXPECT_EQ(fits[i]->Need<Text>().FontSize(), start[i]) << fits[i]->Owner().Path();
        f.Wait(0.15f);

        // From then on a label too large loses one point a frame, and stops once it fits.
        int shrunk = 0;
        for (int frame = 0; frame < 40; ++frame) {
            std::vector<int> before;
            for (auto* fit : fits)
                before.push_back(static_cast<int>(fit->Need<Text>().FontSize()));
            f.Frames(1);
            for (size_t i = 0; i < fits.size(); ++i) {
                const int now = static_cast<int>(fits[i]->Need<Text>().FontSize());
                EXPECT_GE(now, before[i] - 1) << fits[i]->Owner().Path() << " frame " << frame;
                EXPECT_LE(now, before[i]);
            }
        }
        for (size_t i = 0; i < fits.size(); ++i) {
            const ChangeTextSize& fit = *fits[i];
            // A hidden row (the consent row) fits its label once it shows.
            if (!fit.Owner().ActiveInHierarchy()) continue;
            const int now = static_cast<int>(fit.Need<Text>().FontSize());
            shrunk += now < start[i];
            EXPECT_FALSE(fit.IsNeedChangeSize()) << fit.Owner().Path();
            EXPECT_TRUE(Fits(fit) || now == fit.minFontSize)
                << fit.Owner().Path() << " \"" << fit.Need<Text>().Value() << "\" is "
                << fit.Owner().Need<LayoutRect>().Size().x << " x " << fit.Owner().Need<LayoutRect>().Size().y;
        }
        EXPECT_GT(shrunk, 0) << "no long label in " << kLongest;
        f.SavePng(std::string("text-fit-") + k.name + "-540x960");
        // The end of a list that scrolls: the settings' buttons under their switches.
        if (auto* list = form->Owner().FindInChildren<ScrollView>()) {
            list->SetNormalizedPosition({0, 0});
            f.SavePng(std::string("text-fit-") + k.name + "-end-540x960");
        }
        UIExtension::CloseUIForm(*f.ui, static_cast<UIFormId>(k.formId));
        f.Frames(2);
    }
}

}  // namespace
}  // namespace sol::game::test
