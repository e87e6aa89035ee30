#pragma once
/// Shows a saved (or only shown) picture for a moment: it shrinks a little and comes back,
/// then the form closes itself. When asked it writes the picture into the gallery first.
#include <string>

#include "game/forms/UGuiForm.h"

namespace sol::game {

class ScreenshotForm : public UGuiForm {
public:
    static constexpr float kShrinkAt = 0, kGrowAt = 0.5f, kCloseAt = 1.8f, kScaleTime = 0.3f, kShrunk = 0.75f;

    void OnOpen(const Value& userData) override;
    void OnClose(bool isShutdown, const Value& userData) override;
    /// Whether the last picture asked to be written was written.
    bool Written() const { return mWritten; }
    const std::string& ShownPath() const { return mPath; }

private:
    void Shown();
    std::string mPath, mName;
    bool mSave = false;
    bool mWritten = false;
};

}  // namespace sol::game
