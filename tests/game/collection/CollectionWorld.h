#pragma once
// The collection screens on the built content: a hidden window driven by the test driver, the
// application framework over a private data folder, the shipped role, gift and form tables,
// the English dictionary, and a form route that records what the screens open.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/Value.h"
#include "engine/scene/Object.h"
#include "framework/core/ApplicationFramework.h"
#include "support/Driver.h"

namespace sol {
enum class CallBackStatus;
}

namespace sol::game::test {

/// The update service's results, for tests whose files cannot see the platform's header.
enum class PackStatus { Success, Failed, Update };
CallBackStatus StatusOf(PackStatus status);

struct Opened {
    int formId;
    Value userData;
};

class CollectionWorld {
public:
    /// A window of that size over a fresh data folder of its own, removed at the end; or over
    /// the given folder, which is kept (a later run starts on what this one left).
    explicit CollectionWorld(PixelSize size = {540, 960}, std::string dataName = "collection",
                             std::filesystem::path keptData = {});
    ~CollectionWorld();

    sol::test::Driver& Drive() { return *mDriver; }
    ApplicationFramework& Framework() { return *mFramework; }
    /// Seconds in which the longest open clip of the collection's screens has played.
    static constexpr float kOpenClipSeconds = 0.4f;
    /// Builds a form's layout under the canvas and runs its opening with the user data; a
    /// screen with an open clip is returned once the clip has played.
    Object& OpenLayout(const std::string& layout, const Value& userData = {});
    /// Steps the frame loop (the framework's update runs inside each frame).
    void Step(int frames = 1);
    void Wait(float seconds) { Step(static_cast<int>(std::lround(seconds * 60))); }
    /// The forms asked for, oldest first.
    std::vector<Opened> opened;
    std::vector<int> closed;
    /// The last form asked for with that id, if any.
    std::optional<Opened> LastOpened(int formId) const;
    /// The message dialog's last text.
    std::string LastMessage() const;
    /// The English text of a key.
    std::string Text(const std::string& key) const;
    void SavePng(const std::string& name);

    const std::filesystem::path& DataFolder() const { return mDir; }
    /// Roles whose small photo counts as missing (their pack is not on the device).
    std::vector<int> missingRoles;
    /// When set, decides whether an asset is on the device, in place of the two rules above.
    std::function<bool(const std::string& path)> isLocal;

private:
    std::filesystem::path mDir;
    bool mKeepData = false;
    std::unique_ptr<sol::test::Driver> mDriver;
    std::unique_ptr<ApplicationFramework> mFramework;
    Object* mCanvas = nullptr;
};

}  // namespace sol::game::test
