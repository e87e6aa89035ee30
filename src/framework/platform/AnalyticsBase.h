/*
 * Offers each kind of report in several overloads that narrow down to a few calls on the platform
 * component held by reference. Events leave at once, while user properties wait in bags until a
 * call asks for a flush. The typed bags can also be flushed by the overloads without arguments;
 * the text maps go out only through a property call with flush set. Nothing is sent on
 * destruction, so pending properties must be flushed before the object goes.
 */
#pragma once
/// The one object through which the game reports analytics: counted events with text
/// parameters, tracked events with a typed parameter bag and a provider selector, timed events
/// and user properties, all passed to the platform side by the platform component.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/platform/AnalyticsData.h"
#include "framework/platform/PlatformComponentBase.h"

namespace sol {

/// Which analytics providers a tracked event goes to; sent as "TrackType".
enum class TrackType { FB = 1, SS = 2, DT = 3, AF = 4, TD = 5, BP = 6, FB_SS_DT = 7, SS_DT = 8 };

// Meant to be derived from: most reports are virtual. A subclass that overrides one overload of a
// name hides the others of that name, including the const char* ones, unless it brings them back
// with a using declaration.
class AnalyticsBase {
public:
    using ParamMap = PlatformComponentBase::ParamMap;

    // The result keeps a reference to the platform component, which must outlive it.
    static std::unique_ptr<AnalyticsBase> Create(PlatformComponentBase& platform);
    explicit AnalyticsBase(PlatformComponentBase& platform) : mPlatform(platform) {}
    virtual ~AnalyticsBase() = default;

    virtual void SendEvent(int eventId);
    virtual void SendEvent(std::string_view name, ParamMap* param);
    virtual void OnEvent(std::string_view name, ParamMap* param);
    virtual void OnEventUserProperty(std::string_view name, std::string_view text);
    virtual void SendEvent(int eventId, std::string_view key, std::string_view value);
    virtual void SendEvent(std::string_view name, std::string_view key, std::string_view value);
    virtual std::string EventIdToName(int eventId);
    virtual void LevelStart(std::string_view level);
    virtual void LevelEnd(std::string_view level);
    virtual void LevelEnd(std::string_view level, std::int64_t time, bool success);
    virtual void DimensionName(std::string_view eventName, std::string_view name);
    virtual void DimensionTime(std::string_view eventName, std::string_view time);
    // The trail belongs to this object and has no reset, so a new object starts again at the first
    // step.
    virtual void NewPlayerStep(std::string_view step);
    virtual void OnPageStart(std::string_view view);
    virtual void OnPageEnd(std::string_view view);
    virtual void UserFunnel(std::string_view view);
    virtual void OnProcessStartAction(std::string_view a, std::string_view b, std::string_view c, float score);
    virtual void OnProcessCompleteAction(std::string_view a, std::string_view b, std::string_view c, float score);
    virtual void OnProcessFailAction(std::string_view a, std::string_view b, std::string_view c, float score);
    virtual void OnResourceAction(std::string_view currency, float amount, std::string_view itemType,
                                  std::string_view itemId);
    virtual void Track(int eventId, TrackType type);
    virtual void Track(int eventId, std::string_view key, std::string_view value, TrackType type);
    // A std::int64_t value does not compile here: int, bool and double are equally good matches,
    // so the caller has to cast.
    virtual void Track(int eventId, std::string_view key, int value, TrackType type);
    virtual void Track(int eventId, std::string_view key, bool value, TrackType type);
    virtual void Track(int eventId, std::string_view key, double value, TrackType type);
    virtual void TrackLevelStart(std::string_view level);
    virtual void TrackLevelEnd(std::string_view level);
    virtual void TrackLevelEnd(std::string_view level, std::int64_t time, bool success);
    // No clock is kept here. Start, pause, resume and end each send one timed event with an action
    // text, and nothing checks that they come in that order.
    virtual void TrackTimerStart(int eventId);
    virtual void TrackTimerPause(int eventId);
    virtual void TrackTimerResume(int eventId);
    // The bag may be absent; what it holds is sent together with the end action.
    virtual void TrackTimerEnd(int eventId, std::optional<AnalyticsData> data);
    // With flush false the property only waits in its bag; with true the whole bag goes out,
    // earlier properties included.
    virtual void UserSetData(std::string_view property, std::string_view value, bool flush);
    virtual void UserSetData(std::string_view property, int value, bool flush);
    virtual void UserSetData(std::string_view property, bool value, bool flush);
    virtual void UserSetOnceData(std::string_view property, std::string_view value, bool flush);
    virtual void UserSetOnceData(std::string_view property, int value, bool flush);
    virtual void UserSetOnceData(std::string_view property, bool value, bool flush);
    virtual void UserSetOnceData();
    virtual void UserAdd(std::string_view property, int value, bool flush);
    virtual void DynamicCommonProperties(std::string_view property, std::string_view value, bool flush);
    virtual void DynamicCommonProperties(std::string_view property, bool value, bool flush);
    virtual void DynamicCommonProperties(std::string_view property, double value, bool flush);
    // From here to UserPublic values are gathered as text, in maps separate from the typed bags
    // above.
    virtual void UserSet(std::string_view property, std::string_view value, bool flush);
    virtual void UserSetOnce(std::string_view property, std::string_view value, bool flush);
    virtual void UserAddDic(std::string_view property, int value, bool flush);
    virtual void UserPublic(std::string_view property, std::string_view value, bool flush);

    // A text literal is a text, not a truth value.
    void Track(int eventId, std::string_view key, const char* value, TrackType type) {
        // Without this overload a char pointer would pick the bool one, since pointer to bool is a
        // built-in conversion and string_view needs a constructor. The forward goes to the virtual
        // overload, so overrides still see literals.
        Track(eventId, key, std::string_view(value), type);
    }
    void UserSetData(std::string_view property, const char* value, bool flush) {
        UserSetData(property, std::string_view(value), flush);
    }
    void UserSetOnceData(std::string_view property, const char* value, bool flush) {
        UserSetOnceData(property, std::string_view(value), flush);
    }
    void DynamicCommonProperties(std::string_view property, const char* value, bool flush) {
        DynamicCommonProperties(property, std::string_view(value), flush);
    }

    /// Tracked and timed events by name: the bag, when given, gets "TrackType" and is sent. A bag
    /// is a value, so the one sent is a copy and there is nothing to give back after sending.
    void Track(std::string_view name, std::optional<AnalyticsData> data, TrackType type);
    void TrackTimer(std::string_view name, std::optional<AnalyticsData> data, TrackType type);
    /// Flushes of the pending typed bags.
    void UserSetData();
    // Sends what UserAdd has gathered; the map filled by UserAddDic is not touched.
    void UserAdd();
    void DynamicCommonProperties();

    /// Most new-player steps reported.
    static constexpr int m_NewPlayerStepMaX = 10;

private:
    // Defined in the .cpp, which works because its uses are all there. The type of the first
    // argument decides between this and the ParamMap overload.
    template <class T>
    void AddTo(std::optional<AnalyticsData>& bag, const char* kind, std::string_view property, T value, bool flush);
    void Flush(std::optional<AnalyticsData>& bag, const char* kind);
    void AddTo(std::optional<ParamMap>& map, const char* kind, std::string_view property, std::string value,
               bool flush);
    void Flush(std::optional<ParamMap>& map, const char* kind);
    void SendOne(std::string_view name, std::string_view key, std::string_view value);
    void TimerAction(int eventId, const char* action);

    // Not owned, and as a reference it cannot be pointed at another component later.
    PlatformComponentBase& mPlatform;
    std::string m_NewPlayerStepStr;
    // One more than the number of steps taken, so 1 means the trail is still empty.
    int m_NewPlayerStepIndex = 1;
    // Absent means nothing is pending; a flush returns a bag to that state.
    std::optional<AnalyticsData> __userSetData, __userSetOnceData, __userAddData, __dynamicCommonProperties;
    std::optional<ParamMap> userSetDic, userSetOnceDic, userAddDic, userPublicDic;
};

}  // namespace sol
