#include "game/shell/GithubFileReader.h"

#include <memory>

#include "base/Base64.h"
#include "base/Error.h"
#include "base/Log.h"
#include "base/Record.h"
#include "base/Text.h"
#include "base/Value.h"
#include "engine/net/WebClient.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/QXDebug.h"
#include "services/webrequest/WebRequestComponent.h"

namespace sol::game {
namespace {

// The service answers null for a member it has nothing for (a download address, say): such a
// member keeps its default instead of failing the read.
Value WithoutNulls(const Value& value) {
    if (!value.IsMap()) return value;
    Value::Map kept;
    for (const auto& [key, member] : value.AsMap())
        if (!member.IsNull()) kept.set(key, WithoutNulls(member));
    return Value(std::move(kept));
}

}  // namespace

void GithubFileReader::OnEnable() {
    if (mEnabledOnce) return;
    mEnabledOnce = true;
    requestUrl = baseUrl + owner + "/" + repository + "/contents/" + filePath;
}

Routine GithubFileReader::GetFileContents() {
    WebRequest request;
    request.url = requestUrl;
    request.headers.push_back({"User-Agent", userAgent});
    // The answer outlives this frame inside the web client; share it with the callback.
    auto answer = std::make_shared<std::optional<WebResponse>>();
    if (!GameEntryBase::WebRequest) throw StateError("the repository file reader needs the web request component");
    GameEntryBase::WebRequest->Client().Send(std::move(request),
                                             [answer](const WebResponse& response) { *answer = response; });
    // The wait reads the answer through a plain pointer: this frame's shared pointer keeps it
    // alive, and g++ 12 destroys owning captures of a temporary inside co_await twice.
    auto* pending = answer.get();
    co_await WaitUntil([pending] { return pending->has_value(); });
    const WebResponse& response = **answer;
    if (!response.ok) {
        Log::Error("Error fetching file from GitHub: " + response.error);
        co_return;
    }
    // An answer that is not JSON throws, and the read ends with that error in the log.
    const Value body = Value::Parse(response.body);
    const Value* content = nullptr;
    if (body.IsMap())
        if (auto it = body.AsMap().find("content"); it != body.AsMap().end()) content = &it->second;
    if (!content || !content->IsText()) {
        Log::Error("Error fetching file from GitHub: the answer holds no file content");
        co_return;
    }
    File file;
    FromValue(WithoutNulls(body), file);
    // Base64 decoding skips the line breaks the service puts into long content.
    auto bytes = Base64::Decode(file.content);
    // Read as UTF-8 text: a broken sequence becomes the replacement character.
    QXDebug::Log(" >>> github " + Utf8::Sanitize(std::string(bytes.begin(), bytes.end())));
}

}  // namespace sol::game
