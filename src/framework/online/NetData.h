#pragma once
/// One request of the game server's protocol: the command, its payload, its callback and its
/// routing state, and the envelope that carries it.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/Record.h"
#include "base/Value.h"
#include "framework/platform/PlatformTypes.h"

namespace sol {

enum class ERequestStatus { RS_NONE = 0, RS_MYDATA = 1, RS_URL = 2, RS_END = 3 };
enum class ERequestConnectType { RCT_NONE = 0, RCT_Http = 1, RCT_SocketIO = 2, RCT_WSocket = 3 };

/// What the envelope takes from the configuration and the device.
struct NetIdentity {
    std::string DeviceId;
    /// The application's version text.
    std::string Version = "1.0.0";
    /// The configured game id, used when a request sets none.
    int GameId = 1;
};

class NetData;
/// A result: CALL_SUCCESS with the decoded ResponseData, or CALL_FALIED with ErrorCode set.
using NetCallback = std::function<void(CallBackStatus, NetData&)>;

/// Not a QXModelBase: it is never a table row, and the base's row-id accessor would clash
/// with the record's own `Id` field; the base's `ErrorCode` is a field here.
class NetData {
public:
    NetData(std::string command, std::optional<Value> data, NetCallback callBack, bool queue, bool asyn, bool isToJson,
            std::string channelId, std::int64_t nowMillis);

    /// The body before compression: the envelope, the bare data text for an outside address,
    /// or nothing for a queued-only request.
    std::string Serialize(const NetIdentity& identity, std::int64_t nowMillis);
    /// Reads the answer's data text into a T as ResponseData; an empty text leaves it as it was.
    template <class T>
    void DeSerialize(const std::string& text) {
        if (!text.empty()) ResponseData = FromJson<T>(text);
    }

    int Id = 0;
    std::string Command;
    std::optional<Value> RequestData;
    /// Set by the reply decoder: the data text, or a record.
    std::any ResponseData;
    NetCallback CallBackFc;
    bool Queue = false;
    bool Asyn = true;
    std::string UrlStr;
    /// Unix milliseconds of the last serialisation (or of creation).
    std::int64_t Time = 0;
    ERequestStatus RequestStatus = ERequestStatus::RS_MYDATA;
    ERequestConnectType RequestConnectType = ERequestConnectType::RCT_Http;
    std::string SerializedStr;
    std::string ChannelId;
    /// 0 means the configured game id.
    int GameId = 0;
    bool IsToJson = true;
    int Index = 0;
    bool ThirdPartyUrl = false;
    /// The reply's error code; 0 is success.
    int ErrorCode = 0;

    /// Process-wide values of the envelope.
    inline static std::string PlayerId;
    inline static int AreaId = 0;

private:
    /// The running number of requests in this process; the first one is 1.
    inline static int sCounter = 1;
};

/// Writes a text as a JSON string: quotes, backslashes and control characters are escaped,
/// every other byte stays as it is.
std::string JsonQuoted(std::string_view text);

}  // namespace sol
