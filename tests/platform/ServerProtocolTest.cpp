/*
 * Drives the request layer from end to end: a test submits commands, which travel to a loopback
 * HTTP server or stay unsent, and their replies come back as texts that a dispatch run matches to
 * the pending requests. Many tests skip the wire and hand the dispatcher reply texts of their own
 * through the same entry point that takes requests. Two clocks are kept apart: frame time makes a
 * dispatch run happen, while a hand-moved millisecond count decides how old a request is. Request
 * numbers, the player id, the delegate pointers and the command handler are shared by the whole
 * process, so tests read a request's number instead of assuming it and put back what they replace.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <random>
#include <regex>
#include <thread>

#include "base/Log.h"
#include "engine/net/WebClient.h"
#include "framework/core/QXConfigComponent.h"
#include "framework/data/QXModelBase.h"
#include "framework/online/CheckNetService.h"
#include "framework/online/CommandService.h"
#include "framework/online/NetService.h"
#include "framework/online/QXValue.h"
#include "framework/online/ServerPayloads.h"
#include "framework/util/StringUtils.h"
#include "support/LogWatch.h"
#include "support/Loopback.h"
#include "support/TestBridgeHost.h"

namespace sol {
namespace {

using test::DecodeIndependently;
using test::LoopbackServer;

// Holds one client, one set of timers and one clock per test, with the two services built on top.
// Make has to run before anything touches net or commands, which are null until then; it may run
// again in the same test to try another configuration.
class ServerProtocol : public ::testing::Test {
protected:
    // A frame a little longer than the dispatch interval, so that each frame dispatches once.
    static constexpr double Frame = 0.02;
    // The reply callback looks up commands when a reply arrives, not when it is created, which is
    // why net can be built first although its replies go to an object that does not exist yet.
    // CommandService in turn needs net to be there already, as it is given a reference to it.
    void Make(NetConfig config) {
        net = std::make_unique<NetService>(
            client, std::move(config), [this](std::string reply) { commands->AddExecuteCommand(std::move(reply)); });
        // The clock is passed as a function that reads nowMillis at each call, so a test that adds
        // to nowMillis ages the requests already pending.
        commands = std::make_unique<CommandService>(*net, timers.GameTimers(), [this] { return nowMillis; });
    }
    // Both test addresses are left empty, so a test that turns on IsDebugTestUrl has to fill in
    // the one it needs. CommoTestUrl is the spelling of the key that the start request looks up;
    // correcting it here alone would make that lookup miss.
    NetConfig Config(const std::string& address) {
        NetConfig config;
        config.netConfigs = {{"OnlineUrl", address}, {"TestUrl", ""}, {"CommonUrl", address}, {"CommoTestUrl", ""}};
        config.Identity.DeviceId = "d";
        // Short, so that a silent server fails its request quickly.
        config.WebRequestTimeoutSeconds = 1;
        return config;
    }
    // Waits until the web client has answered everything, then runs one frame.
    void NextFrame() {
        // The five seconds lie well above the one-second web time-out of Config, so a silent
        // server ends by its own time-out before this loop gives up. If the limit is reached, the
        // frame is run all the same and the caller's checks show what is lacking.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        do {
            client.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        } while (client.Pending() > 0 && std::chrono::steady_clock::now() < until);
        // The step comes after the polling so that replies which have just arrived are dispatched
        // in this same frame.
        timers.Step(Frame);
    }
    // Creating the request already takes the next process-wide number, whether or not it is
    // submitted later. With a null results the answer is ignored; otherwise the vector must
    // outlive the request, because the callback keeps the bare pointer.
    std::shared_ptr<NetData> Request(const std::string& command, std::vector<CallBackStatus>* results = nullptr) {
        return std::make_shared<NetData>(
            command, std::nullopt,
            [results](CallBackStatus status, NetData&) {
                if (results) results->push_back(status);
            },
            false, true, true, "default", nowMillis);
    }

    WebClient client;
    test::TestBridgeHost timers;
    // Stands still unless a test moves it, so no request ages through slow execution. Stepping the
    // timers leaves it unchanged, and a dispatch run without a change here finds nothing newly
    // timed out.
    std::int64_t nowMillis = 1'700'000'000'000;
    // Members are destroyed in reverse order: commands goes before the net it refers to, and both
    // go before the timers and the client they were given.
    std::unique_ptr<NetService> net;
    std::unique_ptr<CommandService> commands;
};

TEST_F(ServerProtocol, TheStartRequestIsOneCompressedFormPostThatAnIndependentDecoderReads) {
    LoopbackServer server;
    Make(Config(server.Url()));
    CommandHandler::Instance().TestProperties("default");
    NextFrame();
    // The requests are copied out once and their count is asserted first, because the checks below
    // index into the list.
    auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Path, "/properties.action");
    EXPECT_EQ(seen[0].Method, "POST");
    EXPECT_EQ(seen[0].Encoding, "libRovantaZip");
    EXPECT_EQ(seen[0].ContentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(seen[0].Body.rfind("requestMsg%3d", 0), 0u) << "the '=' travels encoded";
    // The pattern finds a capital in either digit of an escape: %3D matches through its second
    // digit and %D3 through its first. A capital after a complete lower-case escape, as in %3dA,
    // does not match, so ordinary capitals in the body are allowed.
    EXPECT_FALSE(std::regex_search(seen[0].Body, std::regex("%[0-9a-f]?[A-F]"))) << "hex digits are lower-case";
    // Whatever is outside this set must have been escaped. Base64 text can hold '+', '/' and '=',
    // and one of these left raw would be found here.
    EXPECT_FALSE(std::regex_search(seen[0].Body, std::regex("[^A-Za-z0-9%()*._~-]")));
    // The whole text is compared, so the order of the fields counts too. The mTimestamp of "1" is
    // the request's process-wide number, which means that this text matches only while no earlier
    // request was made in the same process.
    EXPECT_EQ(DecodeIndependently(seen[0].Body),
              R"({"mCommand":"properties","mTimestamp":"1","mChannelId":"default","mData":{},"mDeviceId":"d",)"
              R"("mPlayerId":"","mAreaId":"0","mVersion":"1.0.0","mGameId":1})");
    EXPECT_EQ(commands->PendingCount(), 0u) << "its reply was matched and answered";
}

TEST_F(ServerProtocol, TheNetLogShowsARequestAtEachStepAndItsReply) {
    LoopbackServer server;
    auto config = Config(server.Url());
    config.IsShowNetLog = [] { return true; };
    Make(std::move(config));
    std::vector<std::string> lines;
    // The sink writes into the local vector by reference, so it has to be removed before that
    // vector goes out of scope.
    int sink = Log::AddSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    commands->AddExecuteCommand(Request("properties"));
    NextFrame();
    Log::RemoveSink(sink);
    const std::string url = server.Url() + "properties.action";
    for (const std::string& start : {std::string("Raw data = {\"mCommand\":\"properties\""), url + "?requestMsg={",
                                     std::string("data base64 = requestMsg="), std::string("postData=requestMsg="),
                                     std::string("responseJson\xEF\xBC\x9A")}) {
        // Each text is searched for anywhere in a line, so prefixes added by the log do no harm.
        // The order of the steps is not checked, only that each of them left a line.
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(start) != std::string::npos;
        })) << start;
    }
}

TEST_F(ServerProtocol, GarbageSilenceAndServerErrorsFailTheirRequestAndNothingElse) {
    LoopbackServer server;
    server.Replies = {LoopbackServer::Reply::Garbage, LoopbackServer::Reply::ServerError,
                      LoopbackServer::Reply::Silence, LoopbackServer::Reply::Empty, LoopbackServer::Reply::Json};
    Make(Config(server.Url()));
    std::vector<CallBackStatus> results;
    std::vector<int> errors;
    for (int i = 0; i < 5; ++i) {
        // The callback that Request installs is replaced a few lines down, so each answer is
        // pushed into results once and not twice.
        auto request = Request("advice", &results);
        // The good reply names the request it answers, whatever ran before in this process.
        if (i == 4) server.Stamp = std::to_string(request->Index);
        // The shared pointer is moved into the queue below, so identity is checked through a bare
        // pointer. Capturing the shared pointer in the request's own callback would make the
        // request own itself and never be freed.
        auto* raw = request.get();
        request->CallBackFc = [&, raw](CallBackStatus status, NetData& answered) {
            EXPECT_EQ(&answered, raw);
            results.push_back(status);
            errors.push_back(answered.ErrorCode);
        };
        // One at a time, so that the server's answers meet the requests in order.
        commands->AddExecuteCommand(std::move(request));
        NextFrame();
    }
    // The HTTP error and the silence are answered at once as transport failures; the good
    // reply is answered too.
    EXPECT_EQ(results.size(), 3u);
    // The two are the server error and the silence. The reply that succeeds pushes its own code as
    // well, so errors has three entries at this point.
    EXPECT_EQ(std::count(errors.begin(), errors.end(), -404), 2);
    EXPECT_EQ(std::count(results.begin(), results.end(), CallBackStatus::CALL_SUCCESS), 1);
    // Garbage and an empty answer wait for the time-out, which fails one request per run.
    nowMillis += 31'000;
    // Two requests are still waiting and a run fails one of them, so two steps bring the count
    // from 3 to 5. The third step shows that nothing is answered a second time.
    timers.Step(Frame);
    timers.Step(Frame);
    timers.Step(Frame);
    EXPECT_EQ(results.size(), 5u);
    EXPECT_EQ(commands->PendingCount(), 0u);
}

TEST_F(ServerProtocol, TheShippedConfigurationMakesNoConnection) {
    NetConfig config = Config("");
    // Make gets a copy in which every address is empty, so the start request, the ordinary request
    // and the raw one below each have nowhere to go.
    Make(config);
    CommandHandler::Instance().TestProperties("default");
    std::vector<CallBackStatus> results;
    commands->AddExecuteCommand(Request("advice", &results));
    net->HttpUrl("uploadData#x=1");
    // Checked before NextFrame, because the polling there would finish a transfer and hide that
    // one had been started.
    EXPECT_EQ(client.Pending(), 0u) << "nothing was started";
    NextFrame();
    ASSERT_EQ(results.size(), 1u);
    // Having no address is reported to the requester as a failure at the next dispatch instead of
    // leaving the request to wait for its time-out.
    EXPECT_EQ(results[0], CallBackStatus::CALL_FALIED);
    // The probe addresses are the start configuration's; none ships, and an empty one is dropped.
    QXConfigComponent settings;
    EXPECT_TRUE(CheckNetService::ConfiguredUrls(settings).empty());
    // The empty first entry is dropped and does not hold its place, so the second address becomes
    // the only element of the list.
    settings.mCustomDic.Set("CheckNetUrl1", QXGroup(QXGroup::DataType::String, "CheckNetUrl1", std::string()));
    settings.mCustomDic.Set("CheckNetUrl2",
                            QXGroup(QXGroup::DataType::String, "CheckNetUrl2", std::string("https://second/")));
    EXPECT_EQ(CheckNetService::ConfiguredUrls(settings), std::vector<std::string>{"https://second/"});
    settings.mCustomDic.Set("CheckNetUrl1",
                            QXGroup(QXGroup::DataType::String, "CheckNetUrl1", std::string("https://first/")));
    EXPECT_EQ(CheckNetService::ConfiguredUrls(settings),
              (std::vector<std::string>{"https://first/", "https://second/"}))
        << "tried in this order";
    CheckNetService check(*commands, {"", ""});
    // Starts as false, so that it can be true below only if the callback ran inside
    // StartDoCheckNet; no frame passes between the call and the check.
    bool reachable = false;
    check.StartDoCheckNet([&](bool answer) { reachable = answer; });
    EXPECT_TRUE(reachable) << "no probe configured: the device's own report stands";
    EXPECT_EQ(client.Pending(), 0u);
}

TEST_F(ServerProtocol, TheStartRequestGoesToTheTestAddressWhenTestingAndNowhereWithoutAnEntry) {
    LoopbackServer server;
    // The ordinary address is deliberately one that the loopback server does not listen on. If the
    // test switch were ignored, the server would see no request and the count below would fail.
    NetConfig testing = Config("http://127.0.0.1:9/");
    testing.netConfigs["CommoTestUrl"] = server.Url();
    testing.IsDebugTestUrl = true;
    Make(testing);
    CommandHandler::Instance().TestProperties("default");
    NextFrame();
    auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Path, "/properties.action");

    NetConfig missing = Config("http://127.0.0.1:9/");
    // The entry is removed, not emptied. An empty address is a quiet way to have no server, as
    // with the shipped configuration, while a missing key is reported as an error.
    missing.netConfigs.erase("CommonUrl");
    Make(missing);
    // Announced before the call that logs it, since the message is written while the start request
    // is being submitted.
    test::ExpectErrorLog("has no \"CommonUrl\"");
    CommandHandler::Instance().TestProperties("default");
    EXPECT_EQ(commands->PendingCount(), 0u);
    EXPECT_EQ(client.Pending(), 0u);
}

TEST_F(ServerProtocol, EnvelopeValuesAreEscapedAndOrdinaryBytesKept) {
    // The device id holds a quote, closing braces, a second mGameId, a backslash and a line break.
    // Pasted in unescaped, it would end its own string early, and the envelope would then parse to
    // other fields or not at all; escaped, it reads back unchanged and mGameId stays 1.
    NetIdentity identity{"d\"},\"mGameId\":9,\"x\":\"\\\n", "1.0.0", 1};
    NetData::PlayerId = "Ren\xC3\xA9 \xF0\x9F\xA6\x8A";
    NetData request("properties", std::nullopt, nullptr, false, true, true, "store", 0);
    auto envelope = request.Serialize(identity, 0);
    Value parsed = Value::Parse(envelope);
    EXPECT_EQ(parsed.At("mDeviceId").AsText(), identity.DeviceId);
    EXPECT_EQ(parsed.At("mGameId").AsInt(), 1);
    EXPECT_NE(envelope.find("\"mPlayerId\":\"Ren\xC3\xA9 \xF0\x9F\xA6\x8A\""), std::string::npos);
    // The player id is static and goes into the envelope of later requests, and the start
    // request's test expects it to be empty. The checks above are EXPECTs, so a failed one does
    // not skip this line.
    NetData::PlayerId.clear();
}

// The cases also show the order of the steps inside Serialize: a fixed text is returned before
// Time is touched, whereas a queued request has its Time refreshed and only then yields an empty
// text. Each request starts with a Time of 5, so a changed value can be told from an untouched
// one.
TEST(NetDataSerialize, EachFormOfTheBody) {
    NetIdentity identity{"d", "1.0.0", 1};
    auto make = [](std::optional<Value> data, bool isToJson) {
        return NetData("advice", std::move(data), nullptr, false, true, isToJson, "c", 5);
    };
    auto text = make(Value("[1,2]"), false);
    // A game id set on the request takes precedence over the identity's, which is 1 here.
    text.GameId = 9;
    Value parsed = Value::Parse(text.Serialize(identity, 6));
    // The payload is a string value, but with isToJson off its text is inserted without quotes.
    // The parsed mData is therefore a list; a quoted string would dump with quotes around it.
    EXPECT_EQ(parsed.At("mData").Dump(), "[1,2]") << "a plain payload goes in as its text";
    EXPECT_EQ(parsed.At("mGameId").AsInt(), 9);
    EXPECT_EQ(text.Time, 6) << "refreshed at every serialisation";

    auto outside = make(Value::Parse(R"({"q":1})"), true);
    outside.ThirdPartyUrl = true;
    EXPECT_EQ(outside.Serialize(identity, 0), R"({"q":1})") << "an outside address gets the data alone";

    auto queued = make(std::nullopt, true);
    queued.Queue = true;
    EXPECT_EQ(queued.Serialize(identity, 7), "");
    EXPECT_EQ(queued.Time, 7);

    auto fixed = make(std::nullopt, true);
    fixed.SerializedStr = "kept";
    EXPECT_EQ(fixed.Serialize(identity, 8), "kept");
    EXPECT_EQ(fixed.Time, 5) << "a fixed text changes nothing else";
}

TEST(NetDataDeSerialize, ReadsTheAnswerByNameAndAnEmptyTextChangesNothing) {
    NetData request("checkMail", std::nullopt, nullptr, false, true, true, "c", 0);
    request.DeSerialize<QXIntValue>(R"({"mValue":3,"unknown":true})");
    // any_cast throws unless the stored type is exactly this one, so the line checks the type of
    // the decoded answer as well as its value. The unknown field in the text is passed over.
    EXPECT_EQ(std::any_cast<QXIntValue>(request.ResponseData).Value(), 3);
    request.DeSerialize<QXIntValue>("");
    EXPECT_EQ(std::any_cast<QXIntValue>(request.ResponseData).Value(), 3);
}

TEST_F(ServerProtocol, RequestsCountFromOneAndOutsideAddressesGetAPlainGet) {
    LoopbackServer server;
    server.Replies = {LoopbackServer::Reply::Garbage};
    Make(Config(server.Url()));
    NetIdentity identity{"d", "1.0.0", 1};
    auto first = Request("time");
    auto second = Request("properties");
    EXPECT_EQ(Value::Parse(first->Serialize(identity, 0)).At("mTimestamp").AsText(), std::to_string(first->Index));
    // Holds only while no other request is created between the two; Serialize, called in between,
    // must not use up a number.
    EXPECT_EQ(second->Index, first->Index + 1);
    auto probe = Request("CheckConnectService");
    probe->ThirdPartyUrl = true;
    probe->UrlStr = server.Url() + "probe?q=1";
    // Any answer from an outside address is a success whose data holds only an empty value.
    std::string data;
    // Replaces the callback given by Request before the request is submitted. The any_cast also
    // demands that the answer of an outside address is stored as text.
    probe->CallBackFc = [&](CallBackStatus status, NetData& answered) {
        EXPECT_EQ(status, CallBackStatus::CALL_SUCCESS);
        data = std::any_cast<std::string>(answered.ResponseData);
    };
    commands->AddExecuteCommand(probe);
    auto queued = Request("advice");
    queued->Queue = true;
    commands->AddExecuteCommand(queued);
    CommandHandler::Instance();
    NextFrame();
    auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 1u) << "a queued-only request is never sent";
    EXPECT_EQ(seen[0].Method, "GET");
    // The server records the path without its query, so the q=1 of the address does not appear
    // here.
    EXPECT_EQ(seen[0].Path, "/probe");
    EXPECT_TRUE(seen[0].Body.empty());
    // Fetching an outside address still goes through the command route and keeps the encoding
    // header, unlike the raw and custom requests tested further down.
    EXPECT_EQ(seen[0].Encoding, "libRovantaZip");
    // The page sent by the server is discarded; this fixed text takes its place as the answer's
    // data.
    EXPECT_EQ(data, R"({"mValue":""})");
}

TEST_F(ServerProtocol, DispatchMatchesDuplicatesErrorsAndTimeOutsInOrder) {
    Make(Config("http://127.0.0.1:9/"));
    std::vector<CallBackStatus> results;
    auto request = Request("advice", &results);
    commands->AddExecuteCommand(request);
    // The same object is submitted twice, so command and number agree and the second is recognised
    // as a duplicate of the first.
    commands->AddExecuteCommand(request);
    EXPECT_EQ(client.Pending(), 1u) << "a second submission within 5 s is refused";
    auto key = std::to_string(request->Index);
    // A server error and a reply for no pending request.
    commands->AddExecuteCommand(R"({"responseMsg":{"mCommand":"advice","mTimestamp":")" + key +
                                R"(","mData":{"mError":-1}}})");
    commands->AddExecuteCommand(R"({"responseMsg":{"mCommand":"advice","mTimestamp":"999","mData":{}}})");
    commands->AddExecuteCommand(R"(["not an object"])");
    // The three texts above are handled in one run. The client is not polled in this test, so the
    // transfer started above cannot add an answer of its own, and the single result comes from the
    // server error.
    timers.Step(Frame);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], CallBackStatus::CALL_FALIED);
    EXPECT_EQ(request->ErrorCode, -1);
    // Three requests past the time-out fail on three runs; a reply in the same run wins.
    std::vector<CallBackStatus> late;
    std::vector<std::shared_ptr<NetData>> old;
    for (int i = 0; i < 3; ++i) {
        old.push_back(Request("findMail", &late));
        commands->AddExecuteCommand(old.back());
    }
    // Makes all three requests overdue at once. The first run then answers the first request from
    // its reply and fails one of the other two, and the second run fails the last: 2 results, then
    // 3.
    nowMillis += 31'000;
    commands->AddExecuteCommand(R"({"responseMsg":{"mCommand":"findMail","mTimestamp":)" +
                                std::to_string(old[0]->Index) + R"(,"mData":{"mType":1,"mValue":[]}}})");
    CommandHandler::Instance();
    timers.Step(Frame);
    // The success comes first in the list, which shows that a run works through the replies before
    // it looks for overdue requests. In the other order, a reply that arrived just in time could
    // lose its request to the time-out. The reply's mTimestamp is a bare number here, accepted
    // just like a quoted one.
    ASSERT_EQ(late.size(), 2u);
    EXPECT_EQ(late[0], CallBackStatus::CALL_SUCCESS);
    EXPECT_EQ(late[1], CallBackStatus::CALL_FALIED);
    timers.Step(Frame);
    EXPECT_EQ(late.size(), 3u);
    EXPECT_EQ(commands->PendingCount(), 0u);
}

TEST_F(ServerProtocol, ABareReplyIsWrappedAndPlainRequestsGoUnrouted) {
    LoopbackServer server;
    server.Replies = {LoopbackServer::Reply::Bare, LoopbackServer::Reply::Json};
    Make(Config(server.Url()));
    std::vector<CallBackStatus> results;
    auto request = Request("advice", &results);
    // The reply must carry this request's number to be matched, so the request has to be created
    // before the server is given its stamp.
    server.Stamp = std::to_string(request->Index);
    commands->AddExecuteCommand(request);
    NextFrame();
    EXPECT_EQ(results, std::vector<CallBackStatus>{CallBackStatus::CALL_SUCCESS})
        << "the server may leave out responseMsg";

    // "command#body" posts the body to the command's address; one without a single "#" is all
    // command. Neither carries the encoding header, and their answers reach no request.
    net->HttpUrl("uploadData#x=1");
    NextFrame();
    net->HttpUrl("ping");
    NextFrame();
    auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].Method, "POST");
    EXPECT_EQ(seen[1].Path, "/uploadData.action");
    // The part before the '#' became the path and the rest the body, with its '=' escaped as in a
    // form post.
    EXPECT_EQ(seen[1].Body, "x%3d1");
    EXPECT_EQ(seen[1].Encoding, "");
    EXPECT_EQ(seen[2].Method, "GET");
    EXPECT_EQ(seen[2].Path, "/ping.action");
    EXPECT_EQ(seen[2].Encoding, "");
    // Still the one result of the first request: the answers to the two raw calls were received
    // and matched nothing.
    EXPECT_EQ(results.size(), 1u);
    EXPECT_EQ(commands->PendingCount(), 0u);
}

TEST_F(ServerProtocol, TheServerAddressFollowsTheTableAndTheTestSwitch) {
    auto config = Config("http://online/");
    config.netConfigs["TestUrl"] = "http://test/";
    // Make receives a copy, so a later change to config has no effect until Make is called again,
    // as is done twice below.
    Make(config);
    EXPECT_EQ(net->ServerUrl(), "http://online/");
    std::vector<std::string> lines;
    int sink = Log::AddSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    // An override set at run time wins over the table while testing is off. The log sink is in
    // place by now because the change has to leave a line naming the new address.
    net->SetServerUrl("http://other/");
    EXPECT_EQ(net->ServerUrl(), "http://other/");
    net->SetServerUrl("");
    EXPECT_EQ(net->ServerUrl(), "http://online/") << "an empty address restores the table's";
    Log::RemoveSink(sink);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("=[http://other/]=") != std::string::npos;
    }));

    config.IsDebugTestUrl = true;
    Make(config);
    EXPECT_EQ(net->ServerUrl(), "http://test/");
    net->SetServerUrl("http://other/");
    EXPECT_EQ(net->ServerUrl(), "http://test/") << "testing keeps to the test server";

    // A table without the entry it needs is an error; the game runs on and reaches no server.
    config.netConfigs.erase("TestUrl");
    // Set up before Make, since the missing entry is reported while the service is being built and
    // not at the first request.
    test::ExpectErrorLog("has no \"TestUrl\"");
    Make(config);
    EXPECT_EQ(net->ServerUrl(), "");
    std::vector<CallBackStatus> results;
    commands->AddExecuteCommand(Request("advice", &results));
    // A plain step is enough here: the failure needs no transfer, so there is nothing to poll for.
    timers.Step(Frame);
    EXPECT_EQ(results, std::vector<CallBackStatus>{CallBackStatus::CALL_FALIED});
    EXPECT_EQ(client.Pending(), 0u);
}

TEST_F(ServerProtocol, APlainRequestHearsItsAnswerOrItsFailureOnce) {
    LoopbackServer server;
    server.Replies = {LoopbackServer::Reply::Garbage, LoopbackServer::Reply::ServerError};
    Make(Config(server.Url()));
    std::vector<std::string> heard;
    auto record = [&](const char* kind) {
        // kind is copied because it is a parameter of the outer function, which has returned by
        // the time the answer arrives. The vector belongs to the test and can be taken by
        // reference.
        return [&, kind](std::string_view text) { heard.push_back(kind + std::string(text)); };
    };
    net->CustomRequest(std::make_shared<CustomWebRequest>(server.Url() + "a.png", record("ok:"), record("fail:")));
    NextFrame();
    net->CustomRequest(std::make_shared<CustomWebRequest>(server.Url() + "b.png", record("ok:"), record("fail:")));
    NextFrame();
    ASSERT_EQ(heard.size(), 2u);
    // A custom request hands over the page exactly as received, without looking for a reply
    // envelope, so a page that would be garbage to a command is a success here.
    EXPECT_EQ(heard[0], "ok:<html>not for you</html>");
    EXPECT_EQ(heard[1].rfind("fail:", 0), 0u);
    // The failure text must mention the HTTP status, which lets a caller log something useful; the
    // rest of its wording is left open.
    EXPECT_NE(heard[1].find("500"), std::string::npos);
    EXPECT_EQ(server.Requests()[0].Encoding, "") << "a plain request has no encoding header";
    EXPECT_EQ(commands->PendingCount(), 0u);
}

TEST_F(ServerProtocol, APausedGameAnswersNothingAndTheTimeRequestHasOneKey) {
    Make(Config("http://127.0.0.1:9/"));
    std::vector<CallBackStatus> results;
    auto reply = [](const NetData& request, const std::string& stamp) {
        return R"({"responseMsg":{"mCommand":")" + request.Command + R"(","mTimestamp":")" + stamp +
               R"(","mData":{}}})";
    };
    // Both replies below carry the number of their request. That is right for advice, but the time
    // request is filed under a fixed key, so its number matches nothing.
    auto advice = Request("advice", &results), time = Request("time", &results);
    for (auto* request : {&advice, &time}) {
        // Kept off the wire: only the dispatch is under test.
        (*request)->RequestStatus = ERequestStatus::RS_URL;
        commands->AddExecuteCommand(*request);
    }
    commands->AddExecuteCommand(reply(*advice, std::to_string(advice->Index)));
    commands->AddExecuteCommand(reply(*time, std::to_string(time->Index)));
    // Real time goes on while game time stands still.
    timers.GameTimers().Tick(static_cast<float>(timers.Now), static_cast<float>(timers.Now + 1));
    EXPECT_TRUE(results.empty());
    timers.Step(Frame);
    EXPECT_EQ(results, std::vector<CallBackStatus>{CallBackStatus::CALL_SUCCESS}) << "only advice was matched";
    EXPECT_EQ(commands->PendingCount(), 1u) << "the time request waits under the key \"time\"";
    // One millisecond more than the time-out of 1000, which has to be exceeded and not just
    // reached.
    nowMillis += 1001;
    timers.Step(Frame);
    EXPECT_EQ(results.back(), CallBackStatus::CALL_FALIED);
    EXPECT_EQ(time->ErrorCode, -404);
}

TEST_F(ServerProtocol, AReplyOfTheWrongShapeIsDroppedAndTheNextTextStillAnswers) {
    Make(Config("http://127.0.0.1:9/"));
    std::vector<CallBackStatus> results;
    auto request = Request("advice", &results);
    request->RequestStatus = ERequestStatus::RS_URL;
    commands->AddExecuteCommand(request);
    // Stops inside the mTimestamp string, so each tail below begins with the quote that closes it
    // and ends with the braces that close the envelope.
    const std::string head = R"({"responseMsg":{"mCommand":"advice","mTimestamp":")" + std::to_string(request->Index);
    // An error that is no integer, and data that is a list, null or missing.
    for (const char* tail : {R"(","mData":{"mError":"1"}}})", R"(","mData":{"mError":1.5}}})", R"(","mData":[]}})",
                             R"(","mData":null}})", R"("}})"}) {
        SCOPED_TRACE(tail);
        commands->AddExecuteCommand(head + tail);
        timers.Step(Frame);
        EXPECT_TRUE(results.empty());
        // A dropped reply leaves its request pending with its callback unheard, so a good reply
        // can still answer it. The clock does not move in this loop, so a time-out cannot be
        // mistaken for an answer.
        EXPECT_EQ(commands->PendingCount(), 1u);
    }
    // Queued ahead of the good reply and handled in the same run, so the test fails if a malformed
    // text stops the rest of the queue from being read. In the good reply an mError of 0 counts as
    // success.
    commands->AddExecuteCommand(R"({"responseMsg":[]})");
    commands->AddExecuteCommand(head + R"(","mData":{"mError":0}}})");
    timers.Step(Frame);
    EXPECT_EQ(results, std::vector<CallBackStatus>{CallBackStatus::CALL_SUCCESS});
}

TEST_F(ServerProtocol, ACallbackThatThrowsIsAnErrorOfItsOwnAndRunsOnce) {
    Make(Config("http://127.0.0.1:9/"));
    test::ExpectErrorLog("callback failed on purpose");
    int calls = 0;
    std::vector<CallBackStatus> after;
    // The second request is there to show that the exception does not end the run, because its
    // reply is handled after the one whose callback throws.
    auto throwing = Request("advice"), next = Request("findMail", &after);
    throwing->CallBackFc = [&](CallBackStatus, NetData&) {
        ++calls;
        throw ParseError("callback failed on purpose");
    };
    for (auto* request : {&throwing, &next}) {
        (*request)->RequestStatus = ERequestStatus::RS_URL;
        commands->AddExecuteCommand(*request);
    }
    for (auto* request : {&throwing, &next}) {
        commands->AddExecuteCommand(R"({"responseMsg":{"mCommand":")" + (*request)->Command + R"(","mTimestamp":")" +
                                    std::to_string((*request)->Index) + R"(","mData":{}}})");
    }
    timers.Step(Frame);
    EXPECT_EQ(after, std::vector<CallBackStatus>{CallBackStatus::CALL_SUCCESS}) << "the run goes on";
    // If the throwing request were still pending, this run would fail it for its age and call it a
    // second time, making calls 2.
    nowMillis += 31'000;
    timers.Step(Frame);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(commands->PendingCount(), 0u);
}

TEST_F(ServerProtocol, ACallbackMaySubmitItsFailedRequestAgain) {
    Make(Config("http://127.0.0.1:9/"));
    auto request = Request("advice");
    request->RequestStatus = ERequestStatus::RS_URL;
    int tries = 0;
    request->CallBackFc = [&](CallBackStatus, NetData&) {
        // The duplicate rule would refuse this submission if the request were still filed as
        // pending, so it must be taken out before its callback runs. The guard limits the retry to
        // the first call; otherwise the time-out at the end would submit the request once more.
        if (++tries == 1) commands->AddExecuteCommand(request);
    };
    commands->AddExecuteCommand(request);
    commands->AddExecuteCommand(R"({"responseMsg":{"mCommand":"advice","mTimestamp":")" +
                                std::to_string(request->Index) + R"(","mData":{"mError":5}}})");
    timers.Step(Frame);
    EXPECT_EQ(commands->PendingCount(), 1u) << "the retry waits for its own reply";
    nowMillis += 31'000;
    timers.Step(Frame);
    // The first call came from the reply with error 5 and the second from the time-out of the
    // retry.
    EXPECT_EQ(tries, 2);
}

TEST(NetConfiguration, TheStartConfigurationNamesTheServersAndTheEnvelopeValues) {
    QXConfigComponent config;
    config.netConfigs.Set("OnlineUrl", "https://game.example/");
    config.netConfigs.Set("CommonUrl", "");
    config.VersionName = "2.3.4";
    config.GameId = 7;
    config.SetReportedDeviceId("install-9");
    auto net = NetConfig::From(config);
    EXPECT_EQ(net.netConfigs.at("OnlineUrl"), "https://game.example/");
    // The empty address is carried over as an entry of its own and not left out; at() would throw
    // if the key were missing.
    EXPECT_EQ(net.netConfigs.at("CommonUrl"), "");
    EXPECT_EQ(net.Identity.Version, "2.3.4");
    EXPECT_EQ(net.Identity.GameId, 7);
    EXPECT_EQ(net.Identity.DeviceId, "install-9");
    EXPECT_FALSE(net.IsShowNetLog()) << "closed until the platform is registered";
}

TEST(ReplyDecoders, RecordsByCommandAndTheGameKeepsTheDataText) {
    // The plain delegate picks the record type from the command name, and each any_cast below
    // throws if a command was decoded to another type. A command it does not know leaves
    // ResponseData without a value.
    CommandDelegate base;
    NetData dictionary("findDictionaryApi", std::nullopt, nullptr, false, true, true, "", 0);
    base.ExecuteCommand(dictionary, R"({"mType":1,"mValue":[{"mKey":"k","mValue":"v"}]})");
    EXPECT_EQ(std::any_cast<QXArray<QXDictionary>>(dictionary.ResponseData).Item(0).mValue, "v");
    NetData mail("findMail", std::nullopt, nullptr, false, true, true, "", 0);
    base.ExecuteCommand(mail, R"({"mValue":[{"mId":"m1","mReceive":1}]})");
    EXPECT_EQ(std::any_cast<QXArray<QXMail>>(mail.ResponseData).Item(0).mId, "m1");
    NetData conditions("findCondition", std::nullopt, nullptr, false, true, true, "", 0);
    base.ExecuteCommand(conditions, R"({"mValue":[{"mId":3,"mValue":40}]})");
    EXPECT_EQ(std::any_cast<QXArray<QXCondition>>(conditions.ResponseData).Item(0).Value(), 40);
    NetData notices("findNotice", std::nullopt, nullptr, false, true, true, "", 0);
    base.ExecuteCommand(notices, R"({"mValue":[{"mId":"n","mDate":1767225600000}]})");
    // The number is a millisecond time far beyond 32 bits, so a narrower field on the way would
    // change it.
    EXPECT_EQ(std::any_cast<QXArray<NoticeData>>(notices.ResponseData).Item(0).Date(), 1767225600000);
    NetData time("time", std::nullopt, nullptr, false, true, true, "", 0);
    base.ExecuteCommand(time, R"({"mValue":"1767225600"})");
    EXPECT_EQ(std::any_cast<QXStringValue>(time.ResponseData).Value(), "1767225600");
    NetData unread("checkMail", std::nullopt, nullptr, false, true, true, "", 0);
    base.ExecuteCommand(unread, R"({"mValue":2})");
    EXPECT_EQ(std::any_cast<QXIntValue>(unread.ResponseData).Value(), 2);
    NetData other("advice", std::nullopt, nullptr, false, true, true, "", 0);
    base.ExecuteCommand(other, "{}");
    EXPECT_FALSE(other.ResponseData.has_value());

    auto& game = CommandHandler::Instance();
    // The handler's instance installs itself as the process-wide decoder. A test that swaps the
    // pointer has to put it back, or this check fails when it runs later in the same process.
    EXPECT_EQ(CommandDelegate::Delegate, &game);
    NetData hotter("hotter", std::nullopt, nullptr, false, true, true, "", 0);
    game.ExecuteCommand(hotter, R"({"mGameVersion":"1.2.0","mStronger":1})");
    // hotter and properties are decoded by the game's own handler; for properties the data stays
    // as its unparsed text.
    EXPECT_EQ(std::any_cast<BuildInfo>(hotter.ResponseData).mGameVersion, "1.2.0");
    NetData properties("properties", std::nullopt, nullptr, false, true, true, "", 0);
    game.ExecuteCommand(properties, R"({"a":1})");
    EXPECT_EQ(std::any_cast<std::string>(properties.ResponseData), R"({"a":1})");
}

TEST_F(ServerProtocol, TheNetworkCheckTriesEachSiteThreeTimes) {
    LoopbackServer server;
    server.Replies = {LoopbackServer::Reply::ServerError};
    Make(Config(server.Url()));
    CheckNetService check(*commands, {server.Url() + "first", server.Url() + "second"});
    std::vector<bool> answers;
    check.StartDoCheckNet([&](bool reachable) { answers.push_back(reachable); });
    check.StartDoCheckNet([&](bool) { ADD_FAILURE() << "a second start is ignored"; });
    // The bound only keeps a broken check from looping for ever. Six probes are expected, three
    // for each of two sites, and twelve frames leave room for them.
    for (int frame = 0; frame < 12 && answers.empty(); ++frame)
        NextFrame();
    // A second entry would mean that the check reported twice; the start that was ignored has a
    // callback which fails the test by itself.
    ASSERT_EQ(answers, std::vector<bool>{false});
    auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen[0].Path, "/first");
    EXPECT_EQ(seen[3].Path, "/second");
    // A probe is a plain fetch of the page: no envelope, no body.
    for (const auto& probe : seen)
        EXPECT_EQ(std::pair(probe.Method, probe.Body), std::pair(std::string("GET"), std::string()));
    // A site that answers makes the next check succeed at once.
    server.Replies = {LoopbackServer::Reply::ServerError, LoopbackServer::Reply::ServerError,
                      LoopbackServer::Reply::ServerError, LoopbackServer::Reply::ServerError,
                      LoopbackServer::Reply::ServerError, LoopbackServer::Reply::ServerError,
                      LoopbackServer::Reply::Garbage};
    // The server counts its replies from its first request and not from the assignment above, so
    // six of the listed errors stand for the probes already served. The seventh entry, the page,
    // meets the first probe of this check.
    check.StartDoCheckNet([&](bool reachable) { answers.push_back(reachable); });
    for (int frame = 0; frame < 4 && answers.size() < 2; ++frame)
        NextFrame();
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    EXPECT_EQ(server.Requests().size(), 7u);
}

TEST_F(ServerProtocol, TheNetworkCheckMovesToTheSecondSiteAndAStopKeepsItThere) {
    using R = LoopbackServer::Reply;
    LoopbackServer server;
    server.Replies = {R::ServerError, R::ServerError, R::ServerError, R::Garbage};
    Make(Config(server.Url()));
    CheckNetService check(*commands, {server.Url() + "first", server.Url() + "second"});
    std::vector<bool> answers;
    std::vector<std::string> steps;
    int sink = Log::AddSink([&steps](LogLevel, std::string_view line) {
        // Other parts write to the same log, so only lines with the wording of the check are kept.
        // The exact list further down depends on this filter as well as on the messages.
        if (line.find("network") != std::string_view::npos || line.find("URL") != std::string_view::npos)
            steps.emplace_back(line);
    });
    check.StartDoCheckNet([&](bool reachable) { answers.push_back(reachable); });
    for (int frame = 0; frame < 8 && answers.empty(); ++frame)
        NextFrame();
    Log::RemoveSink(sink);
    EXPECT_EQ(answers, std::vector<bool>{true}) << "the second site answers";
    const std::string failed = "Failed to check the network connection!";
    EXPECT_EQ(steps, (std::vector<std::string>{"The system starts checking the network status", failed, failed, failed,
                                               "After three consecutive failures, switch the URL check",
                                               "Checking the network connection succeeded!"}));
    std::vector<std::string> paths;
    for (const auto& seen : server.Requests())
        paths.push_back(seen.Path);
    EXPECT_EQ(paths, (std::vector<std::string>{"/first", "/first", "/first", "/second"}));
    EXPECT_EQ(check.UrlIndex(), 0) << "a check that ended starts again from the first site";

    // Stopped while the second site is being probed, the next check goes on with that site.
    LoopbackServer silent;
    silent.Replies = {R::ServerError};
    CheckNetService again(*commands, {silent.Url() + "first", silent.Url() + "second"});
    again.StartDoCheckNet([](bool) { ADD_FAILURE() << "a stopped check reports nothing"; });
    // Ends as soon as the third failure has moved the check to the second site, so that the stop
    // below falls in the middle of that site's turn.
    for (int frame = 0; frame < 8 && again.UrlIndex() == 0; ++frame)
        NextFrame();
    ASSERT_EQ(again.UrlIndex(), 1);
    again.StopCheckNet();
    EXPECT_FALSE(again.IsChecking());
    // Stopping and ending differ here: a check that reports a result goes back to the first site,
    // while a stopped one keeps its place for the next start.
    EXPECT_EQ(again.UrlIndex(), 1);
    again.StartDoCheckNet([](bool) {});
    EXPECT_TRUE(again.IsChecking());
    EXPECT_EQ(again.UrlIndex(), 1);
}

// A site that answers with nothing has not answered: its probe fails when the time-out
// passes, and the next probe, answered with a page, succeeds.
TEST_F(ServerProtocol, AnEmptyAnswerToANetworkProbeIsNoAnswer) {
    using R = LoopbackServer::Reply;
    LoopbackServer server;
    server.Replies = {R::Empty, R::Garbage};
    Make(Config(server.Url()));
    CheckNetService check(*commands, {server.Url() + "first"});
    std::vector<bool> answers;
    check.StartDoCheckNet([&](bool reachable) { answers.push_back(reachable); });
    NextFrame();
    // Two frames give a retry time to show up, but none is due: nowMillis has not moved, so the
    // unanswered probe is not overdue and the server has seen one request.
    NextFrame();
    EXPECT_TRUE(answers.empty()) << "an empty answer is not a success";
    EXPECT_EQ(server.Requests().size(), 1u);
    // Takes the first probe past its time-out. That failure sends the second probe, which the next
    // server reply, a page, turns into a success.
    nowMillis += 2'000;
    for (int frame = 0; frame < 4 && answers.empty(); ++frame)
        NextFrame();
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(server.Requests().size(), 2u);
}

TEST_F(ServerProtocol, AProbeAnsweredAfterItsCheckWentIsDropped) {
    LoopbackServer server;
    server.Replies = {LoopbackServer::Reply::ServerError};
    Make(Config(server.Url()));
    // Kept in a unique_ptr so that the check can be destroyed while its probe is still on the way;
    // the probe's callback then has to notice that its owner is gone.
    auto check = std::make_unique<CheckNetService>(*commands, std::vector<std::string>{server.Url() + "first"});
    check->StartDoCheckNet([](bool) { ADD_FAILURE() << "a check that is gone reports nothing"; });
    check.reset();
    NextFrame();
    // The first frame delivers the failed probe and the second would carry a retry, had one been
    // sent.
    NextFrame();
    EXPECT_EQ(server.Requests().size(), 1u) << "and sends nothing more";
}

TEST_F(ServerProtocol, AStoppedCheckReportsNothingOfTheProbesItSent) {
    LoopbackServer server;
    server.Replies = {LoopbackServer::Reply::ServerError};
    Make(Config(server.Url()));
    CheckNetService check(*commands, {server.Url() + "first", server.Url() + "second"});
    check.StartDoCheckNet([](bool) { ADD_FAILURE() << "a stopped check forgets its callback"; });
    check.StopCheckNet();
    EXPECT_FALSE(check.IsChecking());
    // The probe already sent is not withdrawn: its failures run their course, unheard, three
    // probes of each site and no more.
    for (int frame = 0; frame < 12 && server.Requests().size() < 6; ++frame)
        NextFrame();
    // Two more frames after the sixth probe, in which a seventh would appear if the chain did not
    // stop by itself.
    NextFrame();
    NextFrame();
    EXPECT_FALSE(check.IsChecking());
    std::vector<std::string> paths;
    for (const auto& seen : server.Requests())
        paths.push_back(seen.Path);
    EXPECT_EQ(paths, (std::vector<std::string>{"/first", "/first", "/first", "/second", "/second", "/second"}));
}

// What the dispatcher is handed for a network probe that reached its site or failed.
std::string ProbeReply(int probe, bool reached) {
    // A site that was reached answers with an empty mValue, and a failure carries -404, the same
    // code that a transport failure gives a request. The probe number has to be that of a pending
    // request, or the reply matches nothing.
    return R"({"responseMsg":{"mCommand":"CheckConnectService","mTimestamp":")" + std::to_string(probe) +
           R"(","mData":)" + (reached ? R"({"mValue":""})" : R"({"mError":-404})") + "}}";
}

// A check is over before its callback hears the result, so the callback may start the next
// check, which is then not ignored.
TEST_F(ServerProtocol, ACallbackMayStartTheNextCheck) {
    // Nothing is polled, so no transfer ever completes: every answer is one of the test's.
    Make(Config("http://127.0.0.1:9/"));
    CheckNetService check(*commands, {"http://127.0.0.1:9/a"});
    // Takes one process-wide number, so the requests made after it get the next ones. No other
    // request may be created between this line and the start, or the numbers below would name the
    // wrong probes.
    NetData marker("marker", std::nullopt, nullptr, false, true, true, "", nowMillis);
    std::vector<std::string> heard;
    check.StartDoCheckNet([&](bool reachable) {
        heard.push_back(std::string("first ") + (reachable ? "reached" : "not reached"));
        EXPECT_FALSE(check.IsChecking());
        check.StartDoCheckNet(
            [&](bool again) { heard.push_back(std::string("next ") + (again ? "reached" : "not reached")); });
    });
    // The first probe has the number after the marker's. Its success ends the check, and the
    // callback starts the next one, whose probes take the marker's number plus 2, 3 and 4.
    commands->AddExecuteCommand(ProbeReply(marker.Index + 1, true));
    timers.Step(Frame);
    EXPECT_TRUE(check.IsChecking()) << "the start made by the callback was taken";
    // These answers are queued before the later two probes exist. That works because handling one
    // failure sends the next probe, so each number is in use by the time its reply is looked at.
    // With a single site, the third failure ends the check.
    commands->AddExecuteCommand(ProbeReply(marker.Index + 2, false));
    commands->AddExecuteCommand(ProbeReply(marker.Index + 3, false));
    commands->AddExecuteCommand(ProbeReply(marker.Index + 4, false));
    for (int frame = 0; frame < 3; ++frame)
        timers.Step(Frame);
    EXPECT_EQ(heard, (std::vector<std::string>{"first reached", "next not reached"}));
    EXPECT_EQ(commands->PendingCount(), 0u);
}

// The network check as a plain state machine: what a check that has been started, stopped and
// answered in some order should have sent, and which callbacks should have heard what.
struct NetCheckReference {
    // count is the number of failures at the current site, and a callBack of -1 means that there
    // is nobody to tell. nextProbe follows the process-wide request number, so it has to be set
    // before the first start.
    int count = 0, callBack = -1, urlIndex = 0, nextProbe = 0;
    bool checking = false;
    // Probes sent and not yet answered. A stop does not empty the list, so it can hold probes of
    // an earlier check beside those of the current one.
    std::vector<int> pending;
    std::vector<std::pair<int, bool>> heard;

    void Probe() { pending.push_back(nextProbe++); }
    // Leaves urlIndex alone, so a start after a stop goes on with the site reached before, while
    // its failures are counted from 0 again.
    void Start(int id) {
        if (checking) return;
        checking = true;
        callBack = id;
        count = 0;
        Probe();
    }
    // Forgets the callback but neither the site nor the probes under way, whose answers still go
    // through Answer.
    void Stop() {
        callBack = -1;
        checking = false;
        count = 0;
    }
    // Also reached by the late probe of a stopped check; then callBack is -1 and nothing is
    // recorded. Resetting urlIndex is needed after the last site as well, where it has just become
    // 2.
    void End(bool reachable) {
        if (callBack >= 0) heard.emplace_back(callBack, reachable);
        callBack = -1;
        checking = false;
        count = 0;
        urlIndex = 0;
    }
    // Does not look at checking, so answers to probes of a stopped check move the counters too.
    // From a fresh start, failures one and two find count at 0 and 1 and probe again; the third
    // finds 2, moves to the second site and clears count. The sixth raises urlIndex to 2 and ends
    // the check as not reached.
    void Answer(int probe, bool reached) {
        // The probe must be in the list: erasing at end() would be undefined. The caller meets
        // this by picking one of the pending entries.
        pending.erase(std::find(pending.begin(), pending.end(), probe));
        if (reached) return End(true);
        if (count++ < 2) return Probe();
        if (++urlIndex < 2) {
            count = 0;
            return Probe();
        }
        End(false);
    }
};

// Random starts, stops and answers, with the replies handed to the dispatcher directly: the
// check keeps to the reference at every step, stale probes of a stopped check included.
TEST_F(ServerProtocol, TheNetworkCheckKeepsToItsStepsOverRandomStartsStopsAndAnswers) {
    // Nothing is polled, so no transfer ever completes: every answer is one of the test's.
    Make(Config("http://127.0.0.1:9/"));
    for (unsigned seed = 1; seed <= 100; ++seed) {
        // The standard fixes the output of this engine for a given seed, and plain remainders are
        // used instead of library distributions, whose results may differ. A failing seed and step
        // can therefore be replayed on another platform.
        std::mt19937 random(seed);
        CheckNetService check(*commands, {"http://127.0.0.1:9/a", "http://127.0.0.1:9/b"});
        // Requests are numbered process-wide; the check's probes take the numbers after this one.
        NetData marker("marker", std::nullopt, nullptr, false, true, true, "", nowMillis);
        NetCheckReference reference;
        // Keeps the reference's probe numbers equal to the real ones, since nothing but the check
        // creates requests until the next marker.
        reference.nextProbe = marker.Index + 1;
        std::vector<std::pair<int, bool>> heard;
        for (int step = 0; step < 60; ++step) {
            // Out of ten values, 0 and 1 start, 2 stops, and 3 to 9 answer a probe; if none is
            // pending, the step changes nothing. Starts and stops are rarer so that runs of
            // failures get long enough to change sites.
            auto roll = random() % 10;
            if (roll < 2) {
                // The step number is unique within a seed, so heard tells which start was answered
                // and not merely that one was.
                int id = step;
                reference.Start(id);
                check.StartDoCheckNet([&heard, id](bool reachable) { heard.emplace_back(id, reachable); });
            } else if (roll < 3) {
                reference.Stop();
                check.StopCheckNet();
            } else if (!reference.pending.empty()) {
                // Picked at random instead of oldest first, so that a stale probe may be answered
                // before or after one of the current check.
                int probe = reference.pending[random() % reference.pending.size()];
                // One answer in four is a success. More successes would end most checks before
                // three failures in a row could lead to the second site.
                bool reached = random() % 4 == 0;
                reference.Answer(probe, reached);
                commands->AddExecuteCommand(ProbeReply(probe, reached));
                timers.Step(Frame);
            }
            // An ASSERT, because after the first difference the two sides drift apart and later
            // steps would say nothing.
            ASSERT_EQ(std::tuple(check.IsChecking(), check.UrlIndex(), commands->PendingCount(), heard),
                      std::tuple(reference.checking, reference.urlIndex, reference.pending.size(), reference.heard))
                << "seed " << seed << ", step " << step;
        }
        // The command service is shared by all seeds, so each seed must leave it with nothing
        // pending. The leftovers are answered as reached because a failure could send another
        // probe, and one step would then not be enough.
        check.StopCheckNet();
        for (int probe : reference.pending)
            commands->AddExecuteCommand(ProbeReply(probe, true));
        timers.Step(Frame);
        ASSERT_EQ(commands->PendingCount(), 0u);
    }
}

// Records what the dispatcher asks of a decoder and of a socket hook, in order.
struct RecordingDecoder : CommandDelegate, QXSocketInterface {
    // Points to the test's own vector, which must outlive the decoder. Callbacks may write to the
    // same vector, which puts decoding and callbacks in one order.
    std::vector<std::string>* events;
    explicit RecordingDecoder(std::vector<std::string>& into) : events(&into) {}
    void ExecuteCommand(NetData& request, const std::string& data) override {
        // Records without filling ResponseData, so no decoded answer appears while this decoder is
        // installed.
        events->push_back("decode " + request.Command + " " + data);
    }
    void ErrorCommand(NetData& request) override { events->push_back("error " + request.Command); }
    void SendMsg(NetData& request) override { events->push_back("socket " + request.Command); }
};

TEST_F(ServerProtocol, SubmissionsRouteByTransportAndAStaleDuplicateTakesThePendingPlace) {
    Make(Config("http://127.0.0.1:9/"));
    std::vector<std::string> events;
    RecordingDecoder hook(events);
    // A socket request goes to the hook unrecorded; without a hook it goes nowhere.
    QXSocketInterface::Delegate = &hook;
    CommandHandler::Instance().AddCommand("advice", Value(1));
    QXSocketInterface::Delegate = nullptr;
    CommandHandler::Instance().AddCommand("advice", Value(1));
    EXPECT_EQ(events, std::vector<std::string>{"socket advice"});
    EXPECT_EQ(commands->PendingCount(), 0u);
    EXPECT_EQ(client.Pending(), 0u);

    // A request that is not to be sent is still recorded, so its duplicate is refused; a
    // waiting duplicate makes the pending one wait as well.
    auto held = Request("findMail");
    held->RequestStatus = ERequestStatus::RS_URL;
    commands->AddExecuteCommand(held);
    EXPECT_EQ(commands->PendingCount(), 1u);
    EXPECT_EQ(client.Pending(), 0u);
    // The copy keeps command and number, which makes it a duplicate; a new Request would take the
    // next number and be filed apart.
    auto copy = std::make_shared<NetData>(*held);
    copy->Asyn = false;
    commands->AddExecuteCommand(copy);
    EXPECT_FALSE(held->Asyn);

    // Past the 5 s window the new submission replaces the old one and is sent.
    auto sent = Request("advice");
    commands->AddExecuteCommand(sent);
    EXPECT_EQ(client.Pending(), 1u);
    // The first resubmission comes at an age of exactly 5000 and is refused, the next one at 5001
    // and is accepted: the window includes its upper edge.
    nowMillis += CommandService::Timeout;
    commands->AddExecuteCommand(sent);
    EXPECT_EQ(client.Pending(), 1u) << "5000 ms is still inside the window";
    nowMillis += 1;
    auto again = std::make_shared<NetData>(*sent);
    commands->AddExecuteCommand(again);
    // The replaced request's transfer is not withdrawn, so two are under way. The two pending
    // requests counted below are the held one and the replacement.
    EXPECT_EQ(client.Pending(), 2u);
    EXPECT_EQ(commands->PendingCount(), 2u);
    // Only the replacement hears the reply.
    std::vector<CallBackStatus> heard;
    // The replacement carries the same number as the request it replaced, so one reply could fit
    // either; this callback fails the test if the old one is still filed.
    sent->CallBackFc = [&](CallBackStatus, NetData&) { ADD_FAILURE() << "the replaced request heard its reply"; };
    again->CallBackFc = [&](CallBackStatus status, NetData&) { heard.push_back(status); };
    commands->AddExecuteCommand(R"({"responseMsg":{"mCommand":"advice","mTimestamp":")" + std::to_string(sent->Index) +
                                R"(","mData":{}}})");
    timers.Step(Frame);
    EXPECT_EQ(heard, std::vector<CallBackStatus>{CallBackStatus::CALL_SUCCESS});

    // The time request's reply names no timestamp, or an empty one.
    for (const char* stamp : {"", R"(,"mTimestamp":"")"}) {
        auto time = Request("time");
        time->RequestStatus = ERequestStatus::RS_URL;
        time->CallBackFc = [&](CallBackStatus status, NetData&) { heard.push_back(status); };
        commands->AddExecuteCommand(time);
        commands->AddExecuteCommand(std::string(R"({"responseMsg":{"mCommand":"time")") + stamp + R"(,"mData":{}}})");
        timers.Step(Frame);
    }
    // One success from the replacement above and one from each of the two time requests. The time
    // reply is matched by its command alone, so the missing or empty stamp does not matter.
    EXPECT_EQ(heard, std::vector<CallBackStatus>(3, CallBackStatus::CALL_SUCCESS));
}

TEST_F(ServerProtocol, TheDecoderRunsBeforeTheCallbackAndHearsFailuresAfterIt) {
    Make(Config("http://127.0.0.1:9/"));
    std::vector<std::string> events;
    RecordingDecoder decoder(events);
    // Kept so that the process-wide decoder can be put back at the end; other tests rely on the
    // game's own being installed.
    auto* installed = CommandDelegate::Delegate;
    CommandDelegate::Delegate = &decoder;
    auto make = [&](const std::string& command) {
        auto request = Request(command);
        request->RequestStatus = ERequestStatus::RS_URL;
        // The request is reached through the self argument and not captured, since a request held
        // by its own callback would never be freed.
        request->CallBackFc = [&events](CallBackStatus status, NetData& self) {
            events.push_back((status == CallBackStatus::CALL_SUCCESS ? "ok " : "failed ") + self.Command + " " +
                             std::to_string(self.ErrorCode));
        };
        commands->AddExecuteCommand(request);
        return request;
    };
    auto reply = [](const NetData& request, const std::string& data) {
        return R"({"responseMsg":{"mCommand":")" + request.Command + R"(","mTimestamp":)" +
               std::to_string(request.Index) + R"(,"mData":)" + data + "}}";
    };
    // The first is answered with success and the second with an error, while the third gets a code
    // that does not fit and stays pending for the time-out part below.
    auto ok = make("advice"), bad = make("findMail"), huge = make("checkMail");
    commands->AddExecuteCommand(reply(*ok, R"({"mError":0,"a":1})"));
    commands->AddExecuteCommand(reply(*bad, R"({"mError":-1})"));
    // An error code beyond the protocol's integers is no success.
    commands->AddExecuteCommand(reply(*huge, R"({"mError":4294967296})"));
    timers.Step(Frame);
    EXPECT_EQ(events, (std::vector<std::string>{R"(decode advice {"mError":0,"a":1})", "ok advice 0",
                                                "failed findMail -1", "error findMail"}));
    events.clear();

    // The time-out skips a request that has no status, and fails only one strictly older.
    auto unsent = make("uploadData");
    // Changed after the submission. The pending entry is the same object, so the dispatcher sees
    // the new status.
    unsent->RequestStatus = ERequestStatus::RS_NONE;
    nowMillis += 1000;
    timers.Step(Frame);
    EXPECT_TRUE(events.empty()) << "an age of exactly the time-out is not past it";
    nowMillis += 1;
    timers.Step(Frame);
    // A second run, since one run fails only one request: it would catch uploadData if a request
    // without status could time out.
    timers.Step(Frame);
    EXPECT_EQ(events, (std::vector<std::string>{"failed checkMail -404", "error checkMail"}));
    EXPECT_EQ(commands->PendingCount(), 1u) << "the request without status stays";

    // With no decoder the reply is answered undecoded.
    CommandDelegate::Delegate = nullptr;
    std::vector<std::string> lines;
    int sink = Log::AddSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    // Submitted with the decoder pointer already null, so its reply runs through the dispatch with
    // nothing to decode it.
    auto plain = make("advice");
    commands->AddExecuteCommand(reply(*plain, "{}"));
    events.clear();
    timers.Step(Frame);
    Log::RemoveSink(sink);
    // Put back before the checks, so that a failing one cannot leave the process without its
    // decoder.
    CommandDelegate::Delegate = installed;
    EXPECT_EQ(events, std::vector<std::string>{"ok advice 0"});
    EXPECT_FALSE(plain->ResponseData.has_value());
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("CommandDelegate.Delegate is null") != std::string::npos;
    }));
}

TEST_F(ServerProtocol, RestartingTheTimerAddsADispatchRunEachFrame) {
    Make(Config("http://127.0.0.1:9/"));
    std::vector<CallBackStatus> results;
    // Four requests although three answers are expected: the one left over would show a third run
    // in the last frame.
    for (int i = 0; i < 4; ++i) {
        auto request = Request("advice", &results);
        request->RequestStatus = ERequestStatus::RS_URL;
        commands->AddExecuteCommand(request);
    }
    nowMillis += 1001;
    timers.Step(Frame);
    EXPECT_EQ(results.size(), 1u);
    // The earlier timer goes on beside the new one, so the next frame has two dispatch runs and
    // the count goes from 1 to 3.
    CommandHandler::Instance().RestarTimer();
    timers.Step(Frame);
    EXPECT_EQ(results.size(), 3u) << "two timers, two runs, one time-out each";
}

}  // namespace
}  // namespace sol
