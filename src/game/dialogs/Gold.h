#pragma once
/// The gold counter of a screen: it shows the player's gold, reads it again whenever
/// "RefreshSolitaireGold" arrives on the game-UI channel, and its "+" button opens the shop.
/// It never changes the gold itself.
#include "engine/scene/Component.h"

namespace sol {
class Button;
class QXEventArgs;
class Text;
}  // namespace sol

namespace sol::game {

class Gold : public Component {
public:
    Handle<Button> mAddBtn;
    Handle<Text> mGoldText;

    void RefreshGoldText();
    void AddGoldClick();
    void OnEventHandle(const void* sender, QXEventArgs& e);

    static constexpr auto Fields() {
        return std::tuple{Field{"AddBtn", &Gold::mAddBtn}, Field{"GoldText", &Gold::mGoldText}};
    }

protected:
    void Awake() override;
    void Start() override { RefreshGoldText(); }
    void OnDestroy() override;
};

}  // namespace sol::game
