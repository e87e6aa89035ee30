#pragma once
/// The developer panel over the game screen, reachable only with the start configuration's
/// log flag: gold, a forced deck, the card dance with the win screen, automatic play, a test
/// interstitial outside the advertisement policy, wands, the daily wand and three skin
/// pickers (kept hidden, as the panel never shows them itself).
#include <optional>
#include <string>

#include "game/dialogs/DialogForm.h"

namespace sol::game {

class DevForm : public DialogForm {
public:
    static constexpr int kSkillGift = 10;
    static constexpr float kHideButtonDelay = 1.0f;
    /// Picker rows of the background and card-back tables are those above this id.
    static constexpr int kPickerFirstId = 100;

    void OnInit(const Value& userData) override;
    void OnOpen(const Value& userData) override;
    void OnBtnClose();
    void OnBtnAddGold();
    void OnBtnDeck();
    void OnBtnAni();
    void OnBtnAutoOne();
    void OnBtnInsDebug();
    void OnBtnAddSkill();
    void OnBtnDaily();
    void ItemRenderBg(int index, Object& item);
    void ItemRenderIcon(int index, Object& item);
    void ItemRenderBack(int index, Object& item);
    void OnClickBg(int id);
    void OnClickIcon(int id);
    void OnClickBack(int id);
    /// The king of hearts of a face in the item's preview, with the mark shown or not.
    void ChangeSkin(Object& item, int faceId, bool mark);
    /// The decimal integer of a field, or nothing for an empty or non-numeric text.
    static std::optional<long long> Number(const std::string& text);

private:
    std::string Field(const char* container) const;

    void Select(Handle<Object>& previous, Object& item);

    int mBgIndex = 0;
    Handle<Object> mBgMark, mCardMark, mBackMark;
    int mCardIndex = 3;
    int mCardBackIndex = 0;
};

}  // namespace sol::game
