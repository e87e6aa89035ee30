#pragma once
/// The download panel of role and gift packs the player asked for: it asks first, then shows
/// the progress of its own groups, and ends with success, or with a retry of the groups that
/// failed. Downloads handed to the update service go on after the panel closes.
#include <string>
#include <vector>

#include "engine/scene/Handle.h"
#include "game/forms/UGuiForm.h"

namespace sol {
class QXEventArgs;
}

namespace sol::game {

class UpdateRes : public UGuiForm {
public:
    enum Step { Ask = 1, Downloading = 2, Done = 3, Failed = 4 };
    /// Seconds the wait mask stays while no update server is set.
    static constexpr float kWaitSeconds = 10;
    /// Sorting order of the panel's canvas: above every other form.
    static constexpr int kSortingOrder = 19000;
    static constexpr int kPriorityStep = 10;

    void OnInit(const Value& userData) override;
    void OnOpen(const Value& userData) override;
    void OnClose(bool isShutdown, const Value& userData) override;

    void OnBtnOk();
    void CloseUi();
    int CurrentStep() const { return mStep; }
    const std::vector<std::string>& NeedList() const { return mNeedHandDownLoadList; }
    const std::vector<std::string>& FailedList() const { return mFailHandDownLoadList; }
    bool IsWaiting() const;
    /// The next priority handed to the update service; rises for every group ever started.
    static int Priority() { return UpdateResPrority; }

protected:
    /// The canvas order on the first frame, and the wait mask's countdown.
    void Update() override;

private:
    void OnGameUiEvent(const void* sender, QXEventArgs& e);
    void ShowAsk(const std::string& okKey);
    void ShowDownload();
    void StartDownloads();
    void ShowProgress(const std::string& file, std::int64_t current, std::int64_t total);
    void SetOkText(const std::string& text);
    void SetOkGrey(bool grey);
    std::string Localized(const std::string& key) const;
    bool IsOwnGroup(const std::string& group) const;
    static bool FileOfGroup(const std::string& file, const std::string& group);

    inline static int UpdateResPrority = 100;
    Handle<Object> mBg, mCenter, mBtnClose, mBtnOk, mMask, mSlider, mTextOk, mTextPercent, mTextDesc, mTextWait;
    float mWaitCd = kWaitSeconds;
    int mStep = Ask;
    std::string mWaitString;
    std::vector<std::string> mNeedHandDownLoadList;
    std::vector<std::string> mFailHandDownLoadList;
    /// Every group the panel was opened for: only their results count.
    std::vector<std::string> mOwnGroups;
    bool mSorted = false;
};

}  // namespace sol::game
