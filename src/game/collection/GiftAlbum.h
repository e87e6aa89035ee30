#pragma once
/// The gift album: the themes of each gift kind with the player's progress (GiftPhotoForm),
/// every gift of one theme as locked, drawn or unlocked (GiftThemePhotoForm), and the viewer
/// of an unlocked gift with its pin and save (GiftPhotoShowForm). A drawn gift unlocks by
/// winning one game of its theme, which a tap on it starts.
#include <vector>

#include "engine/scene/Handle.h"
#include "game/collection/FormClips.h"
#include "game/forms/UGuiForm.h"

namespace sol::game {

class GiftPhotoForm : public UGuiForm {
public:
    void OnInit(const Value& userData) override;
    void OnOpen(const Value& userData) override;
    void ChooseTab(int index);
    int CurIndex() const { return mCurIndex; }
    const std::vector<int>& Themes() const { return mThemeList; }
    /// The drawn and total gifts shown on a theme's row.
    std::string RowProgress(int row) const;
    bool RowHasRed(int row) const;

private:
    void RefreshRows();
    int mCurIndex = 0;
    std::vector<int> mThemeList;
    std::vector<Handle<Object>> mRows;
    FormClips mClips;
};

class GiftThemePhotoForm : public UGuiForm {
public:
    enum class CardState { Locked, Drawn, Unlocked };
    void OnInit(const Value& userData) override;
    void OnOpen(const Value& userData) override;
    void OnCardClick(int giftId);
    /// Starts the game that unlocks a drawn gift.
    void PlayGift(int giftId);
    int ThemeId() const { return mThemeId; }
    const std::vector<int>& Gifts() const { return mCfList; }
    static CardState StateOf(int giftId);

private:
    void RefreshCards();
    int mThemeId = 0;
    std::vector<int> mCfList;
    std::vector<Handle<Object>> mCards;
    FormClips mClips;
};

class GiftPhotoShowForm : public UGuiForm {
public:
    void OnInit(const Value& userData) override;
    void OnOpen(const Value& userData) override;
    void OnClose(bool isShutdown, const Value& userData) override;
    void OnBtnPlay();
    void OnBtnPin();
    void OnBtnSave();
    void OnBtnClose();
    bool ReturnsToTheme() const { return mBackToTheme; }
    int Gift() const { return mGiftId; }

private:
    void RefreshPin();
    int mGiftId = 0;
    bool mBackToTheme = false;
    FormClips mClips;
};

}  // namespace sol::game
