// What the game server answers: the compressed answer is unpacked, and the reply is matched
// to the requests waiting for it and decoded, by the game's decoder and by the framework's,
// into each command's record. Garbage is dropped with a warning, and a waiting request is
// answered at most once.
#include <map>
#include <string>

#include "FuzzInput.h"
#include "base/Error.h"
#include "engine/net/WebClient.h"
#include "engine/scene/Timers.h"
#include "framework/online/CommandService.h"
#include "framework/online/NetService.h"
#include "framework/util/StringUtils.h"

namespace {

/// The commands whose replies the game decodes into records, and one it only passes on.
constexpr const char* kCommands[] = {"findCondition", "findDictionaryApi", "time",   "findNotice",
                                     "findMail",      "checkMail",         "hotter", "uploadScore"};
constexpr std::int64_t kNow = 1'700'000'000'000;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    return sol::fuzz::CapInputsAt(argc, argv, sol::fuzz::kJsonInputCap);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sol;
    const std::string_view text = fuzz::AsText(data, size);
    try {
        (void)StringUtils::DecompressString(text);
    } catch (const Error&) {
    }

    static WebClient client;
    // The game's decoder keeps the data text; the framework's own reads each command's record.
    // Both must take whatever the server sends.
    static CommandDelegate framework;
    for (CommandDelegate* decoder : {static_cast<CommandDelegate*>(&CommandHandler::Instance()), &framework}) {
        Timers timers;
        // The shipped configuration's shape, with no address: nothing leaves the process.
        NetConfig config;
        config.netConfigs = {{"OnlineUrl", ""}, {"TestUrl", ""}, {"CommonUrl", ""}, {"CommoTestUrl", ""}};
        NetService net(client, std::move(config), [](std::string) {});
        CommandService commands(net, timers, [] { return kNow; });
        CommandDelegate::Delegate = decoder;
        std::map<std::string, int> answers;
        int index = 1;
        for (const char* command : kCommands) {
            auto request = std::make_shared<NetData>(
                command, std::nullopt, [&answers, command](CallBackStatus, NetData&) { ++answers[command]; }, false,
                true, true, "default", kNow);
            // Fixed numbers, so that kept replies name the same requests on every run.
            request->Index = index++;
            request->RequestStatus = ERequestStatus::RS_NONE;
            commands.AddCommand(request);
        }
        commands.AddExecuteCommand(std::string(text));
        commands.AddExecuteCommand(std::string(text));
        commands.ExecuteCommand();
        for (auto& [command, count] : answers)
            fuzz::Require(count == 1);
    }
    CommandDelegate::Delegate = &CommandHandler::Instance();
    return 0;
}
