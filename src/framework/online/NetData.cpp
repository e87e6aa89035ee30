/*
 * Builds the text that a request sends and escapes the strings that go into it. The constructor
 * gives the request its running number, and Serialize later writes that number into the envelope
 * as mTimestamp, so the field names the request rather than a time. The identity passed in fills
 * the values that belong to the device and the configuration.
 */
#include "framework/online/NetData.h"

#include <cstdio>

namespace sol {

std::string JsonQuoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                    out += escaped;
                } else {
                    out.push_back(c);
                }
        }
    }
    out.push_back('"');
    return out;
}

NetData::NetData(std::string command, std::optional<Value> data, NetCallback callBack, bool queue, bool asyn,
                 bool isToJson, std::string channelId, std::int64_t nowMillis)
    : Command(std::move(command)),
      RequestData(std::move(data)),
      CallBackFc(std::move(callBack)),
      Queue(queue),
      Asyn(asyn),
      Time(nowMillis),
      ChannelId(std::move(channelId)),
      IsToJson(isToJson),
      Index(sCounter++) {}

std::string NetData::Serialize(const NetIdentity& identity, std::int64_t nowMillis) {
    // A prepared text wins over everything below, and Time then keeps its old value.
    if (!SerializedStr.empty()) return SerializedStr;
    std::string result;
    // A queued-only request gives an empty text but still gets its new Time below.
    if (!Queue) {
        std::string data;
        if (IsToJson) {
            data = RequestData ? RequestData->Dump() : "{}";
        } else if (RequestData) {
            // A text payload goes in as it stands, unquoted, so inside the envelope it has to be
            // JSON already.
            data = RequestData->IsText() ? RequestData->AsText() : RequestData->Dump();
        }
        if (ThirdPartyUrl) {
            result = data;
        } else {
            // Every text value is escaped, so a quote in a device id or a player id cannot
            // change the shape of the envelope.
            result = "{\"mCommand\":" + JsonQuoted(Command) + ",\"mTimestamp\":" + JsonQuoted(std::to_string(Index)) +
                     ",\"mChannelId\":" + JsonQuoted(ChannelId) + ",\"mData\":" + data +
                     ",\"mDeviceId\":" + JsonQuoted(identity.DeviceId) + ",\"mPlayerId\":" + JsonQuoted(PlayerId) +
                     ",\"mAreaId\":" + JsonQuoted(std::to_string(AreaId)) +
                     ",\"mVersion\":" + JsonQuoted(identity.Version) +
                     ",\"mGameId\":" + std::to_string(GameId != 0 ? GameId : identity.GameId) + "}";
        }
    }
    Time = nowMillis;
    return result;
}

}  // namespace sol
