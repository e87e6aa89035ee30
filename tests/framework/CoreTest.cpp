#include <gtest/gtest.h>

#include "base/Log.h"
#include "framework/core/ClassFactory.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/PlatformSeam.h"
#include "framework/core/QXConfigComponent.h"
#include "framework/core/QXDebug.h"
#include "framework/core/QXInstance.h"
#include "framework/core/QXNotification.h"
#include "services/event/EventComponent.h"
#include "support/LogWatch.h"

namespace sol {
namespace {

class SelfReading : public QXInstance<SelfReading> {
public:
    int inits = 0;
    SelfReading* seenInside = nullptr;
    void InitData() override {
        ++inits;
        seenInside = &Instance();
    }

private:
    friend class QXInstance<SelfReading>;
    SelfReading() = default;
};

TEST(QXInstance, PublishedBeforeInitDataWhichRunsOnce) {
    auto& first = SelfReading::Instance();
    auto& second = SelfReading::Instance();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first.inits, 1);
    EXPECT_EQ(first.seenInside, &first);
}

struct Point {
    int X = 0;
    int mY = 0;
    static constexpr auto Fields() { return std::tuple{Field{"X", &Point::X}, Field{"mY", &Point::mY}}; }
    static constexpr auto MapperFields() { return std::tuple{Field{"X", &Point::X}, Field{"Y", &Point::mY}}; }
};

TEST(ClassFactory, MakesByRegisteredNameAndFromEitherJsonForm) {
    ClassFactory::Register("Point", [](const std::vector<Value>& args) {
        Point p;
        if (!args.empty()) p.X = static_cast<int>(args[0].AsInt());
        return std::any(p);
    });
    EXPECT_EQ(std::any_cast<Point>(ClassFactory::GetClassByName("Point", {Value(4)})).X, 4);
    EXPECT_THROW(ClassFactory::GetClassByName("Nope"), KeyError);
    EXPECT_EQ(ClassFactory::GetClassByName<Point>(R"({"mY":2})").mY, 2);
    EXPECT_EQ(ClassFactory::GetClassByJsonMapper<Point>(R"({"Y":3})").mY, 3);
    EXPECT_THROW(ClassFactory::GetClassByName<Point>("{"), ParseError);
}

/// A platform component that counts crash reports and, like the real one, logs an error line
/// while it records.
struct FakePlatform : PlatformSeam {
    bool debug = false;
    std::vector<std::pair<std::string, std::string>> reports;
    bool IsDebug() override { return debug; }
    void RecordCustomException(const std::string& name, const std::string& reason, const std::string&) override {
        reports.emplace_back(name, reason);
        QXDebug::LogEST("stack", "{0}-{1}", name, reason);
    }
};

struct Registered : ::testing::Test {
    QXConfigComponent config;
    FakePlatform platform;
    std::vector<std::pair<LogLevel, std::string>> lines;
    int sink = 0;
    void SetUp() override {
        GameEntryBase::QXConfig = &config;
        GameEntryBase::Platform = &platform;
        sink = Log::AddSink([this](LogLevel level, std::string_view line) { lines.emplace_back(level, line); });
        QXLogHelper::LogMessageReceived();
    }
    void TearDown() override {
        Log::RemoveSink(sink);
        GameEntryBase::QXConfig = nullptr;
        GameEntryBase::Platform = nullptr;
    }
    void ShowAllLog(bool on) {
        config.mCustomDic.Set("ShowAllLog", QXGroup(QXGroup::DataType::Bool, "ShowAllLog", std::any(on)));
    }
};

TEST_F(Registered, AnExceptionGivesExactlyOneCrashReportSplitAtTheFirstColon) {
    ShowAllLog(true);  // the recorder's own error line is written, and must not come back
    test::ExpectErrorLog("Boom: a:b");
    test::ExpectErrorLog("Boom-a:b");
    Guarded("frame", [] { throw std::runtime_error("Boom: a:b"); });
    ASSERT_EQ(platform.reports.size(), 1u);
    EXPECT_EQ(platform.reports[0], (std::pair<std::string, std::string>{"Boom", "a:b"}));
}

TEST_F(Registered, TheGateAndTheLineShape) {
    QXDebug::Log(QXDebug::Tag{"k"}, "v");
    QXDebug::LogD("{0}", 1);
    EXPECT_TRUE(lines.empty());
    QXDebug::Log0("always");
    QXDebug::LogError("info level");
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], (std::pair<LogLevel, std::string>{LogLevel::Info, ">> always \n \n"}));
    EXPECT_EQ(lines[1].first, LogLevel::Info);
    EXPECT_TRUE(platform.reports.empty());
    ShowAllLog(true);
    QXDebug::Info(QXDebug::Tag{"tag"}, "message");
    EXPECT_EQ(lines.back().second, ">> tag=message \n \n");
    QXDebug::Log("with stack", "FFCC00", "at Here");
    EXPECT_EQ(lines.back().second, ">> with stack \n \nat Here");
    ShowAllLog(false);
    platform.debug = true;
    EXPECT_TRUE(QXDebug::IsDeBug());
    GameEntryBase::Platform = nullptr;
    EXPECT_FALSE(QXDebug::IsDeBug());
    GameEntryBase::Platform = &platform;
    test::ExpectErrorLog("plain error");
    QXDebug::Error("plain error");
    ASSERT_EQ(platform.reports.size(), 1u);
    EXPECT_EQ(platform.reports[0].first, "Exception");
    EXPECT_EQ(platform.reports[0].second, ">> plain error \n \n");
    EXPECT_EQ(QXDebug::GetMessage("a{0}", 1, {}, 3), "a1");
    EXPECT_THROW(QXDebug::GetMessage("{0}{1}", 1, {}, 3), ParseError);
    EXPECT_EQ(QXDebug::GetRealFileName("x (at Assets/A.cs:12)"),
              "x (at <a href=\"Assets/A.cs\" line=\"12\">Assets/A.cs:12</a>)");
}

struct Form {
    std::vector<std::string> seen;
    void OnEventHandle(const void*, QXEventArgs& e) {
        seen.push_back(e.EventType());
        if (e.EventType() == "first") QXNotification::Push(this, 7, "second");
    }
};

TEST(QXNotification, DeliveredNextUpdateOnceAndRecordsCleared) {
    EventComponent events;
    GameEntryBase::Event = &events;
    Form form;
    QXNotification::AddNotification(7, EventHandler::Of(&form, &Form::OnEventHandle));
    QXNotification::AddNotification(7, EventHandler::Of(&form, &Form::OnEventHandle));
    QXNotification::Push(nullptr, 7, "first", Value("payload"));
    EXPECT_TRUE(form.seen.empty());
    events.Update();
    EXPECT_EQ(form.seen, (std::vector<std::string>{"first", "second"}));
    QXNotification::PushNow(nullptr, 7, "now");
    EXPECT_EQ(form.seen.back(), "now");
    auto record = ReferencePool::Acquire<QXEventArgs>();
    EXPECT_EQ(record->Id(), 0);
    EXPECT_TRUE(record->EventType().empty());
    EXPECT_TRUE(record->UserData().IsNull());
    QXNotification::RemoveNotification(7, EventHandler::Of(&form, &Form::OnEventHandle));
    QXNotification::RemoveNotification(7, EventHandler::Of(&form, &Form::OnEventHandle));
    QXNotification::Push(nullptr, 7, "late");
    events.Update();
    EXPECT_EQ(form.seen.back(), "now");
    GameEntryBase::Event = nullptr;
}

}  // namespace
}  // namespace sol
