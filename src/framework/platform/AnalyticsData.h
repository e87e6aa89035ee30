#pragma once
/// A bag of typed analytics parameters: a JSON object whose members keep their insertion
/// order, setting an existing key replaces its value in place. Written as compact JSON.
#include <string>
#include <string_view>

#include "base/Value.h"
#include "framework/core/QXDebug.h"

namespace sol {

class AnalyticsData {
public:
    static AnalyticsData Create() { return AnalyticsData(); }

    void SetValue(std::string_view key, int value) { mParamData[key] = value; }
    void SetValue(std::string_view key, std::string_view value) { mParamData[key] = std::string(value); }
    void SetValue(std::string_view key, const char* value) { mParamData[key] = std::string(value); }
    void SetValue(std::string_view key, bool value) { mParamData[key] = value; }
    void SetValue(std::string_view key, double value) { mParamData[key] = value; }
    std::size_t Count() const { return mParamData.Size(); }
    void Clear() { mParamData = Value::MakeMap(); }
    /// Done with the bag: bags are values here, so giving one back only empties it, as the
    /// pool would, ready to be filled again.
    void Release() {
        Clear();
        EventId.clear();
    }
    /// The object as compact JSON, e.g. {"level_name":"12","success":true,"TrackType":7}; the
    /// debug log shows it with the event it goes with.
    std::string ToString() const {
        std::string text = mParamData.Dump();
        QXDebug::LogD("AnalyticsData->{0}={1}", EventId, text);
        return text;
    }
    const Value& ParamData() const { return mParamData; }

    /// The event the bag was last sent with.
    std::string EventId;

private:
    Value mParamData = Value::MakeMap();
};

}  // namespace sol
