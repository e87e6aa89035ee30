/*
 * Turns reporting calls into calls on the platform component, which does the sending. Calls with
 * an event number first get a name from EventIdToName and then take the same route as named ones.
 * SendOne and the full LevelEnd borrow a text map from the platform and hand it back after the
 * send; tracked and timed events carry an AnalyticsData instead, which needs no handing back. User
 * properties gather in optional bags that live between calls and leave as one JSON text on a
 * flush. The trail of new-player steps is the other state that outlasts a call.
 */
#include "framework/platform/AnalyticsBase.h"

namespace sol {
std::unique_ptr<AnalyticsBase> AnalyticsBase::Create(PlatformComponentBase& platform) {
    return std::make_unique<AnalyticsBase>(platform);
}

// Number 7 becomes "Event7". The overloads that take a number all come through this virtual
// method, so an override renames counted, tracked and timed events alike.
std::string AnalyticsBase::EventIdToName(int eventId) { return "Event" + std::to_string(eventId); }

void AnalyticsBase::SendEvent(int eventId) { mPlatform.SendEvent(EventIdToName(eventId), nullptr, false); }

// The map stays the caller's: unlike SendOne, this neither borrows one nor gives one back, and a
// null is passed on as it is.
void AnalyticsBase::SendEvent(std::string_view name, ParamMap* param) { mPlatform.SendEvent(name, param, false); }

void AnalyticsBase::OnEvent(std::string_view name, ParamMap* param) { mPlatform.SendEvent(name, param, false); }

void AnalyticsBase::OnEventUserProperty(std::string_view name, std::string_view text) {
    mPlatform.OnEventUserProperty(name, text);
}

void AnalyticsBase::SendEvent(int eventId, std::string_view key, std::string_view value) {
    SendEvent(EventIdToName(eventId), key, value);
}

void AnalyticsBase::SendEvent(std::string_view name, std::string_view key, std::string_view value) {
    SendOne(name, key, value);
}

// Borrows a map for a single send. RecycleDic has to come last, because the move gives up the
// contents that SendEvent reads through the pointer.
void AnalyticsBase::SendOne(std::string_view name, std::string_view key, std::string_view value) {
    ParamMap param = mPlatform.ParamDic();
    param.set(std::string(key), std::string(value));
    mPlatform.SendEvent(name, &param, false);
    mPlatform.RecycleDic(std::move(param));
}

void AnalyticsBase::LevelStart(std::string_view level) { SendOne("level_start", "level_name", level); }

// Counts as a success without a time: 0 is below 1, so qx_time_long is left out.
void AnalyticsBase::LevelEnd(std::string_view level) { LevelEnd(level, 0, true); }

void AnalyticsBase::LevelEnd(std::string_view level, std::int64_t time, bool success) {
    ParamMap param = mPlatform.ParamDic();
    param.set("level_name", std::string(level));
    // A failure shows by the missing parameter, not by a "False": level "12", time 30 and success
    // false send only level_name "12" and qx_time_long "30".
    if (success) param.set("success_bool", "True");
    if (time >= 1) param.set("qx_time_long", std::to_string(time));
    mPlatform.SendEvent("level_end", &param, false);
    mPlatform.RecycleDic(std::move(param));
}

void AnalyticsBase::DimensionName(std::string_view eventName, std::string_view name) {
    SendOne(eventName, "qx_name", name);
}

void AnalyticsBase::DimensionTime(std::string_view eventName, std::string_view time) {
    SendOne(eventName, "qx_time", time);
}

// Sends the whole trail so far, not just the new step: "a" and then "b" send "a" and "a|b". The
// index starts at 1, so the first step gets no separator; the tenth call leaves it at 11, and
// later calls return without sending. Repeated steps are not filtered out and use up the count
// too.
void AnalyticsBase::NewPlayerStep(std::string_view step) {
    if (m_NewPlayerStepIndex > m_NewPlayerStepMaX) return;
    if (m_NewPlayerStepIndex > 1) m_NewPlayerStepStr += "|";
    m_NewPlayerStepStr += step;
    ++m_NewPlayerStepIndex;
    SendOne("step", "step", m_NewPlayerStepStr);
}

// The view becomes part of the event name: "Shop" is sent as "Shop_Start" here and "Shop_End"
// below, while UserFunnel uses the view's name unchanged.
void AnalyticsBase::OnPageStart(std::string_view view) { SendOne(std::string(view) + "_Start", "game_event", "1"); }
void AnalyticsBase::OnPageEnd(std::string_view view) { SendOne(std::string(view) + "_End", "game_event", "1"); }
void AnalyticsBase::UserFunnel(std::string_view view) { SendOne(view, "game_event", "1"); }

void AnalyticsBase::OnProcessStartAction(std::string_view a, std::string_view b, std::string_view c, float score) {
    mPlatform.OnProcessAction("start", a, b, c, score);
}
void AnalyticsBase::OnProcessCompleteAction(std::string_view a, std::string_view b, std::string_view c, float score) {
    mPlatform.OnProcessAction("complete", a, b, c, score);
}
void AnalyticsBase::OnProcessFailAction(std::string_view a, std::string_view b, std::string_view c, float score) {
    mPlatform.OnProcessAction("fail", a, b, c, score);
}

void AnalyticsBase::OnResourceAction(std::string_view currency, float amount, std::string_view itemType,
                                     std::string_view itemId) {
    // The direction is 1 for a positive amount and 2 for zero or less. The amount keeps its sign,
    // so -5 goes out as direction 2 with -5.
    mPlatform.OnResourceAction(amount > 0 ? 1 : 2, currency, amount, itemType, itemId);
}

// An absent bag reaches the platform as null. A given one is this method's own copy, so the
// pointer handed on is good only until the method returns.
void AnalyticsBase::Track(std::string_view name, std::optional<AnalyticsData> data, TrackType type) {
    if (!data) {
        mPlatform.Track(name, nullptr, static_cast<int>(type));
        return;
    }
    // ToString writes EventId to the debug log, so it must be set before the bag is turned into
    // text.
    data->EventId = std::string(name);
    mPlatform.Track(name, &*data, static_cast<int>(type));
}

// The platform's timer call has no argument for the type, so the type travels inside the bag as
// "TrackType"; without a bag it is not passed on.
void AnalyticsBase::TrackTimer(std::string_view name, std::optional<AnalyticsData> data, TrackType type) {
    if (!data) {
        mPlatform.TrackTimer(name, nullptr);
        return;
    }
    data->EventId = std::string(name);
    data->SetValue("TrackType", static_cast<int>(type));
    mPlatform.TrackTimer(name, &*data);
}

// Passes an empty bag rather than none, so the platform gets an object with its EventId set
// instead of null.
void AnalyticsBase::Track(int eventId, TrackType type) { Track(EventIdToName(eventId), AnalyticsData(), type); }

void AnalyticsBase::Track(int eventId, std::string_view key, std::string_view value, TrackType type) {
    AnalyticsData data;
    data.SetValue(key, value);
    Track(EventIdToName(eventId), std::move(data), type);
}
void AnalyticsBase::Track(int eventId, std::string_view key, int value, TrackType type) {
    AnalyticsData data;
    data.SetValue(key, value);
    Track(EventIdToName(eventId), std::move(data), type);
}
void AnalyticsBase::Track(int eventId, std::string_view key, bool value, TrackType type) {
    AnalyticsData data;
    data.SetValue(key, value);
    Track(EventIdToName(eventId), std::move(data), type);
}
void AnalyticsBase::Track(int eventId, std::string_view key, double value, TrackType type) {
    AnalyticsData data;
    data.SetValue(key, value);
    Track(EventIdToName(eventId), std::move(data), type);
}

void AnalyticsBase::TrackLevelStart(std::string_view level) {
    AnalyticsData data;
    data.SetValue("level_name", level);
    Track("level_start", std::move(data), TrackType::FB_SS_DT);
}

void AnalyticsBase::TrackLevelEnd(std::string_view level) { TrackLevelEnd(level, 0, true); }

void AnalyticsBase::TrackLevelEnd(std::string_view level, std::int64_t time, bool success) {
    AnalyticsData data;
    data.SetValue("level_name", level);
    // Written for failures too, as a real true or false, unlike the success_bool text of LevelEnd.
    data.SetValue("success", success);
    // SetValue has no 64-bit overload, and a plain std::int64_t would be ambiguous between int,
    // bool and double. A double holds whole numbers exactly up to 2^53.
    if (time >= 1) data.SetValue("qx_time", static_cast<double>(time));
    Track("level_end", std::move(data), TrackType::FB_SS_DT);
}

void AnalyticsBase::TimerAction(int eventId, const char* action) {
    AnalyticsData data;
    data.SetValue("TrackTimerAction", action);
    TrackTimer(EventIdToName(eventId), std::move(data), TrackType::DT);
}

void AnalyticsBase::TrackTimerStart(int eventId) { TimerAction(eventId, "trackTimerStart"); }
void AnalyticsBase::TrackTimerPause(int eventId) { TimerAction(eventId, "trackTimerPause"); }
void AnalyticsBase::TrackTimerResume(int eventId) { TimerAction(eventId, "trackTimerResume"); }

void AnalyticsBase::TrackTimerEnd(int eventId, std::optional<AnalyticsData> data) {
    // The end action needs a bag to travel in, so one is made when the caller gives none. A
    // "TrackTimerAction" already in the caller's bag is replaced.
    if (!data) data.emplace();
    data->SetValue("TrackTimerAction", "trackTimerEnd");
    TrackTimer(EventIdToName(eventId), std::move(data), TrackType::DT);
}

// Makes the bag on first use and sets one property. Setting a property again before a flush
// replaces the pending value, it does not add to it. A flush sends everything gathered so far, not
// only this property.
template <class T>
void AnalyticsBase::AddTo(std::optional<AnalyticsData>& bag, const char* kind, std::string_view property, T value,
                          bool flush) {
    if (!bag) bag.emplace();
    bag->SetValue(property, value);
    if (flush) Flush(bag, kind);
}

// With nothing pending no call is made. The reset marks the bag as absent again, so a second flush
// in a row sends nothing.
void AnalyticsBase::Flush(std::optional<AnalyticsData>& bag, const char* kind) {
    if (!bag) return;
    mPlatform.OnUserProperty(kind, bag->ToString());
    bag.reset();
}

void AnalyticsBase::AddTo(std::optional<ParamMap>& map, const char* kind, std::string_view property, std::string value,
                          bool flush) {
    if (!map) map.emplace(mPlatform.ParamDic());
    map->set(std::string(property), std::move(value));
    if (flush) Flush(map, kind);
}

void AnalyticsBase::Flush(std::optional<ParamMap>& map, const char* kind) {
    if (!map) return;
    // The JSON must be written before the map is moved back to the platform. The move alone would
    // leave the optional still holding a map, hence the reset after it.
    mPlatform.OnUserProperty(kind, PlatformComponentBase::ParamJson(*map));
    mPlatform.RecycleDic(std::move(*map));
    map.reset();
}

void AnalyticsBase::UserSetData(std::string_view property, std::string_view value, bool flush) {
    AddTo(__userSetData, "userSet", property, value, flush);
}
void AnalyticsBase::UserSetData(std::string_view property, int value, bool flush) {
    AddTo(__userSetData, "userSet", property, value, flush);
}
void AnalyticsBase::UserSetData(std::string_view property, bool value, bool flush) {
    AddTo(__userSetData, "userSet", property, value, flush);
}
void AnalyticsBase::UserSetOnceData(std::string_view property, std::string_view value, bool flush) {
    AddTo(__userSetOnceData, "userSetOnce", property, value, flush);
}
void AnalyticsBase::UserSetOnceData(std::string_view property, int value, bool flush) {
    AddTo(__userSetOnceData, "userSetOnce", property, value, flush);
}
void AnalyticsBase::UserSetOnceData(std::string_view property, bool value, bool flush) {
    AddTo(__userSetOnceData, "userSetOnce", property, value, flush);
}
void AnalyticsBase::UserSetOnceData() { Flush(__userSetOnceData, "userSetOnce"); }
void AnalyticsBase::UserAdd(std::string_view property, int value, bool flush) {
    AddTo(__userAddData, "userAdd", property, value, flush);
}
void AnalyticsBase::DynamicCommonProperties(std::string_view property, std::string_view value, bool flush) {
    AddTo(__dynamicCommonProperties, "userPublic", property, value, flush);
}
void AnalyticsBase::DynamicCommonProperties(std::string_view property, bool value, bool flush) {
    AddTo(__dynamicCommonProperties, "userPublic", property, value, flush);
}
void AnalyticsBase::DynamicCommonProperties(std::string_view property, double value, bool flush) {
    AddTo(__dynamicCommonProperties, "userPublic", property, value, flush);
}
void AnalyticsBase::UserSetData() { Flush(__userSetData, "userSet"); }
void AnalyticsBase::UserAdd() { Flush(__userAddData, "userAdd"); }
void AnalyticsBase::DynamicCommonProperties() { Flush(__dynamicCommonProperties, "userPublic"); }

// These text forms gather in maps of their own. UserSet and UserSetData share the kind "userSet",
// yet a flush of one leaves what is pending in the other.
void AnalyticsBase::UserSet(std::string_view property, std::string_view value, bool flush) {
    AddTo(userSetDic, "userSet", property, std::string(value), flush);
}
void AnalyticsBase::UserSetOnce(std::string_view property, std::string_view value, bool flush) {
    AddTo(userSetOnceDic, "userSetOnce", property, std::string(value), flush);
}
// The number is kept as text here, 5 as "5", whereas UserAdd keeps it as a JSON number.
void AnalyticsBase::UserAddDic(std::string_view property, int value, bool flush) {
    AddTo(userAddDic, "userAdd", property, std::to_string(value), flush);
}
void AnalyticsBase::UserPublic(std::string_view property, std::string_view value, bool flush) {
    AddTo(userPublicDic, "userPublic", property, std::string(value), flush);
}

}  // namespace sol
