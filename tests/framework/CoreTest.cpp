#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "base/Log.h"
#include "engine/ui/Sprite.h"
#include "framework/core/ClassFactory.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/PlatformSeam.h"
#include "framework/core/QXConfigComponent.h"
#include "framework/core/QXConstant.h"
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

/// Its InitData fails the first time; the failure reaches the first reader, and the instance
/// stays the one published.
class FailingInit : public QXInstance<FailingInit> {
public:
    inline static int inits = 0;
    void InitData() override {
        if (++inits == 1) throw StateError("no stored state");
    }

private:
    friend class QXInstance<FailingInit>;
    FailingInit() = default;
};

TEST(QXInstance, AFailingInitDataReachesTheFirstReaderAndIsNotRunAgain) {
    EXPECT_THROW(FailingInit::Instance(), StateError);
    auto& later = FailingInit::Instance();
    EXPECT_EQ(&later, &FailingInit::Instance());
    EXPECT_EQ(FailingInit::inits, 1);
}

class Plain : public Singleton<Plain> {
public:
    inline static int made = 0;

private:
    friend class Singleton<Plain>;
    Plain() { ++made; }
};

TEST(Singleton, MadeOnceOnFirstReadThroughAHiddenConstructor) {
    EXPECT_EQ(Plain::made, 0);
    auto& first = Plain::Instance();
    EXPECT_EQ(&first, &Plain::Instance());
    EXPECT_EQ(Plain::made, 1);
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
    auto made = ClassFactory::GetClass<Point>(5, 6);
    EXPECT_EQ(made->X, 5);
    EXPECT_EQ(made->mY, 6);
}

/// A platform component that counts crash reports and, like the real one, logs an error line
/// while it records.
struct FakePlatform : PlatformSeam {
    bool debug = false;
    bool alive = true;
    std::vector<std::pair<std::string, std::string>> reports;
    std::vector<std::string> stacks;
    bool IsDebug() override { return debug; }
    bool IsAlive() const override { return alive; }
    void RecordCustomException(const std::string& name, const std::string& reason, const std::string& stack) override {
        reports.emplace_back(name, reason);
        stacks.push_back(stack);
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

TEST_F(Registered, TheHookGoesInOnceAndHandsTheStackToTheRecorder) {
    // A second install must not make every error reach the recorder twice.
    QXLogHelper::LogMessageReceived();
    test::ExpectErrorLog("frame: Lost: the piece");
    Log::Exception("frame", "Lost: the piece", "at Frame\nat Loop");
    ASSERT_EQ(platform.reports.size(), 1u);
    EXPECT_EQ(platform.reports[0], (std::pair<std::string, std::string>{"Lost", "the piece"}));
    EXPECT_EQ(platform.stacks[0], "at Frame\nat Loop");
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
    lines.clear();
    QXDebug::Info(QXDebug::Tag{"tag"}, "message");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines.back(), (std::pair<LogLevel, std::string>{LogLevel::Info, ">> tag=message \n \n"}));
    lines.clear();
    QXDebug::Log(QXDebug::Tag{"k"}, "v");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines.back(), (std::pair<LogLevel, std::string>{LogLevel::Info, ">> k=v \n \n"}));
    QXDebug::Log("with stack", "FFCC00", "at Here");
    EXPECT_EQ(lines.back().second, ">> with stack \n \nat Here");
    ShowAllLog(false);
    platform.debug = true;
    EXPECT_TRUE(QXDebug::IsDeBug());
    GameEntryBase::Platform = nullptr;
    EXPECT_FALSE(QXDebug::IsDeBug());
    GameEntryBase::Platform = &platform;
    GameEntryBase::QXConfig = nullptr;
    EXPECT_FALSE(QXDebug::IsDeBug());
    // Shut-down unregisters the configuration while lines still come: the hook asks for the
    // device log setting only while there is a configuration to ask.
    lines.clear();
    QXDebug::Log0("configuration gone");
    ASSERT_EQ(lines.size(), 1u);
    GameEntryBase::QXConfig = &config;
    // A platform component that is still registered but already destroyed counts as missing:
    // the gate shuts and an error line is not forwarded to it.
    platform.alive = false;
    EXPECT_FALSE(QXDebug::IsDeBug());
    test::ExpectErrorLog("after the platform went");
    QXDebug::Error("after the platform went");
    EXPECT_TRUE(platform.reports.empty());
    platform.alive = true;
    test::ExpectErrorLog("plain error");
    QXDebug::Error("plain error");
    ASSERT_EQ(platform.reports.size(), 1u);
    EXPECT_EQ(platform.reports[0].first, "Exception");
    EXPECT_EQ(platform.reports[0].second, ">> plain error \n \n");
    EXPECT_EQ(QXDebug::GetMessage("a{0}", 1, {}, 3), "a1");
    // As many arguments as are present from the first on; none leaves the format as it is.
    EXPECT_EQ(QXDebug::GetMessage("{0}{1}{2}{3}", 1, 2, 3, 4), "1234");
    EXPECT_EQ(QXDebug::GetMessage("{0}{1}{2}", 1, 2, 3), "123");
    EXPECT_EQ(QXDebug::GetMessage("{0}{1}", 1, 2, {}, 4), "12");
    EXPECT_EQ(QXDebug::GetMessage("x{0}"), "x{0}");
    ShowAllLog(true);
    test::ExpectErrorLog(">> 1-2-3 \n \nat There");
    QXDebug::LogEST("at There", "{0}-{1}-{2}", 1, 2, 3);
    // The crash recorder's own line may come before or after this one.
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        std::pair<LogLevel, std::string>{LogLevel::Error, ">> 1-2-3 \n \nat There"}),
              lines.end());
    ShowAllLog(false);
    EXPECT_THROW(QXDebug::GetMessage("{0}{1}", 1, {}, 3), ParseError);
    // A shut gate does not even build the message, so a format its arguments cannot fill is
    // harmless until logging is turned on.
    platform.debug = false;
    EXPECT_NO_THROW({
        QXDebug::LogI("{0}{1}", 1);
        QXDebug::LogD("{0}{1}", 1);
        QXDebug::LogDR("{0}{1}", 1);
        QXDebug::LogDG("{0}{1}", 1);
        QXDebug::LogE("{0}{1}", 1);
        QXDebug::LogEST("at", "{0}{1}", 1);
        QXDebug::LogW("{0}{1}", 1);
    });
    EXPECT_EQ(QXDebug::GetRealFileName("x (at Assets/A.cs:12)"),
              "x (at <a href=\"Assets/A.cs\" line=\"12\">Assets/A.cs:12</a>)");
    // Digits before the place, or a place with no path, give nothing to link.
    EXPECT_EQ(QXDebug::GetRealFileName("row 12 (at Main)"), "row 12 (at Main)");
    EXPECT_EQ(QXDebug::GetRealFileName("x (at 5)"), "x (at 5)");
    // The path runs to the separator before the line number, colons inside it included.
    EXPECT_EQ(QXDebug::GetRealFileName("y (at C:/Game/B.cs:7)"),
              "y (at <a href=\"C:/Game/B.cs\" line=\"7\">C:/Game/B.cs:7</a>)");
    // A place with an empty path still links its line.
    EXPECT_EQ(QXDebug::GetRealFileName("(at :5)"), "(at <a href=\"\" line=\"5\">:5</a>)");
    // The link opens at the first place marker; a later one is part of the path.
    EXPECT_EQ(QXDebug::GetRealFileName("z (at a (at b.cs:3)"),
              "z (at <a href=\"a (at b.cs\" line=\"3\">a (at b.cs:3</a>)");
}

TEST_F(Registered, EveryWriteKeepsToItsGateAndItsLevel) {
    struct Case {
        const char* name;
        std::function<void(const char*)> write;
        bool gated;
        LogLevel level;
    };
    const Case cases[] = {
        {"Info", [](const char* m) { QXDebug::Info(m); }, true, LogLevel::Info},
        {"Info0", [](const char* m) { QXDebug::Info0(m); }, false, LogLevel::Info},
        {"Log", [](const char* m) { QXDebug::Log(m); }, true, LogLevel::Info},
        {"Log0", [](const char* m) { QXDebug::Log0(m); }, false, LogLevel::Info},
        {"Log2", [](const char* m) { QXDebug::Log2(m); }, true, LogLevel::Info},
        {"LogGreen", [](const char* m) { QXDebug::LogGreen(m); }, true, LogLevel::Info},
        {"LogError", [](const char* m) { QXDebug::LogError(m); }, false, LogLevel::Info},
        {"Error", [](const char* m) { QXDebug::Error(m); }, false, LogLevel::Error},
        {"LogWarning", [](const char* m) { QXDebug::LogWarning(m); }, true, LogLevel::Warning},
        {"LogWarning0", [](const char* m) { QXDebug::LogWarning0(m); }, false, LogLevel::Warning},
        {"LogI", [](const char* m) { QXDebug::LogI("{0}", m); }, true, LogLevel::Info},
        {"LogD", [](const char* m) { QXDebug::LogD("{0}", m); }, true, LogLevel::Info},
        {"LogD0", [](const char* m) { QXDebug::LogD0("{0}", m); }, false, LogLevel::Info},
        {"LogDR", [](const char* m) { QXDebug::LogDR("{0}", m); }, true, LogLevel::Info},
        {"LogDR0", [](const char* m) { QXDebug::LogDR0("{0}", m); }, false, LogLevel::Info},
        {"LogDG", [](const char* m) { QXDebug::LogDG("{0}", m); }, true, LogLevel::Info},
        {"LogE format", [](const char* m) { QXDebug::LogE("{0}", m); }, true, LogLevel::Error},
        {"LogE", [](const char* m) { QXDebug::LogE(m); }, true, LogLevel::Error},
        {"LogE0", [](const char* m) { QXDebug::LogE0(m); }, false, LogLevel::Error},
        {"LogEST", [](const char* m) { QXDebug::LogEST("stack", "{0}", m); }, true, LogLevel::Error},
        {"LogW", [](const char* m) { QXDebug::LogW("{0}", m); }, true, LogLevel::Warning},
        {"LogW0", [](const char* m) { QXDebug::LogW0("{0}", m); }, false, LogLevel::Warning},
    };
    for (bool open : {false, true}) {
        ShowAllLog(open);
        for (const auto& c : cases) {
            const std::string message = std::string("msg-") + c.name + (open ? "-open" : "-shut");
            const bool written = open || !c.gated;
            if (written && c.level == LogLevel::Error) test::ExpectErrorLog(message);
            lines.clear();
            const std::size_t reports = platform.reports.size();
            c.write(message.c_str());
            if (!written) {
                EXPECT_TRUE(lines.empty()) << c.name << " writes while the gate is shut";
                continue;
            }
            // The crash recorder's own line may come before or after this one.
            auto line = std::find_if(lines.begin(), lines.end(),
                                     [&](const auto& l) { return l.second.rfind(">> " + message + " \n ", 0) == 0; });
            ASSERT_NE(line, lines.end()) << c.name << " wrote no line of the shape";
            EXPECT_EQ(line->first, c.level) << c.name;
            EXPECT_EQ(platform.reports.size(), reports + (c.level == LogLevel::Error ? 1 : 0))
                << c.name << ": only error lines reach the crash recorder";
        }
    }
    // Every form that takes a stack text ends its line with it, and the four-argument format
    // uses the fourth.
    ShowAllLog(true);
    const std::pair<const char*, std::function<void()>> stacked[] = {
        {"Info", [] { QXDebug::Info("m", {}, "at S"); }},
        {"Info0", [] { QXDebug::Info0("m", {}, "at S"); }},
        {"Log", [] { QXDebug::Log("m", {}, "at S"); }},
        {"Log0", [] { QXDebug::Log0("m", {}, "at S"); }},
        {"Log2", [] { QXDebug::Log2("m", {}, "at S"); }},
        {"LogGreen", [] { QXDebug::LogGreen("m", "at S"); }},
        {"LogError", [] { QXDebug::LogError("m", "at S"); }},
        {"LogWarning", [] { QXDebug::LogWarning("m", "at S"); }},
        {"LogWarning0", [] { QXDebug::LogWarning0("m", "at S"); }},
        {"Error", [] { QXDebug::Error("m", "at S"); }},
        {"LogE", [] { QXDebug::LogE(QXDebug::Arg("m"), "at S"); }},
        {"LogE0", [] { QXDebug::LogE0("m", "at S"); }},
    };
    // Each write of a table must reach the log with this very line.
    auto expectEachWrites = [&](const auto& writes, const std::string& line, const char* fault) {
        test::ExpectErrorLog(line);
        for (const auto& [name, write] : writes) {
            lines.clear();
            write();
            EXPECT_NE(std::find_if(lines.begin(), lines.end(), [&](const auto& l) { return l.second == line; }),
                      lines.end())
                << name << fault;
        }
    };
    expectEachWrites(stacked, ">> m \n \nat S", " lost its stack");
    QXDebug::LogI("{0}{1}{2}{3}", 1, 2, 3, 4);
    EXPECT_EQ(lines.back().second, ">> 1234 \n \n");
    // Every formatted write hands all its arguments on: four where it takes four, else three.
    const std::pair<const char*, std::function<void()>> formatted[] = {
        {"LogD", [] { QXDebug::LogD("{0}{1}{2}{3}", 1, 2, 3, 4); }},
        {"LogD0", [] { QXDebug::LogD0("{0}{1}{2}{3}", 1, 2, 3, 4); }},
        {"LogDR", [] { QXDebug::LogDR("{0}{1}{2}{3}", 1, 2, 3, 4); }},
        {"LogDR0", [] { QXDebug::LogDR0("{0}{1}{2}{3}", 1, 2, 3, 4); }},
        {"LogDG", [] { QXDebug::LogDG("{0}{1}{2}{3}", 1, 2, 3, 4); }},
        {"LogE", [] { QXDebug::LogE("{0}{1}{2}{3}", 1, 2, 3, 4); }},
        {"LogW", [] { QXDebug::LogW("{0}{1}{2}4", 1, 2, 3); }},
        {"LogW0", [] { QXDebug::LogW0("{0}{1}{2}4", 1, 2, 3); }},
    };
    expectEachWrites(formatted, ">> 1234 \n \n", " lost an argument");
    ShowAllLog(false);
    // The form that names a scene object writes the bare message, gate or no gate.
    QXDebug::Log("bare {0}", static_cast<const Object*>(nullptr));
    EXPECT_EQ(lines.back(), (std::pair<LogLevel, std::string>{LogLevel::Info, "bare {0}"}));
    // The last run of digits, found from the end, also where it opens the text or stands alone.
    const std::pair<const char*, int> starts[] = {
        {"a.cs:123", 5}, {"no digits", -1}, {"", -1}, {"123", 0}, {"7", 0}, {"a1b22)", 3}, {"9x", 0}, {"a.cs:100", 5},
    };
    for (const auto& [text, start] : starts)
        EXPECT_EQ(QXDebug::ParseFileLineStartIndex(text), start) << text;
    EXPECT_EQ(QXDebug::LogFileNameToFileLine("40x7"), 7);
    EXPECT_EQ(QXDebug::LogFileNameToFileLine("b.cs:1090"), 1090);
    EXPECT_EQ(QXDebug::LogFileNameToFileLine("a.cs:123"), 123);
    EXPECT_THROW(QXDebug::LogFileNameToFileLine("a.cs:99999999999"), OverflowError);
}

TEST_F(Registered, ConfigurationReadsAnswerDefaultsOnlyWhereTheyMay) {
    config.mCustomDic.Set("Count", QXGroup(QXGroup::DataType::Int, "Count", std::any(7)));
    config.mCustomDic.Set("Text", QXGroup(QXGroup::DataType::String, "Text", std::any(std::string("t"))));
    config.mCustomDic.Set("Spot", QXGroup(QXGroup::DataType::Vector3, "Spot", std::any(Vec3{1, 2, 3})));
    config.mAdConfigDic.Set("CanShowVideoView", QXGroup(QXGroup::DataType::Bool, "CanShowVideoView", std::any(true)));
    EXPECT_FALSE(config.CustomBool("Absent"));
    EXPECT_FALSE(config.CustomBool("Count")) << "an entry of another type reads false";
    EXPECT_EQ(config.CustomStr("Absent"), "");
    EXPECT_EQ(config.CustomStr("Text"), "t");
    EXPECT_FALSE(config.CustomObject("Absent").has_value());
    EXPECT_FALSE(config.AdConfigObject("CanShowVideoView").has_value()) << "a truth value holds no scene object";
    config.mCustomDic.Set("Flag", QXGroup(QXGroup::DataType::Bool, "Flag", std::any(true)));
    EXPECT_FALSE(config.AdConfigBool("Flag")) << "the advertisement table is its own";
    EXPECT_FALSE(config.CustomBool("CanShowVideoView"));
    EXPECT_EQ(config.CustomInt("Count"), 7);
    EXPECT_EQ(config.CustomVec3("Spot"), (Vec3{1, 2, 3}));
    EXPECT_TRUE(config.AdConfigBool("CanShowVideoView"));
    EXPECT_EQ(config.AdConfigStr("Absent"), "");
    // The typed reads of numbers, vectors, sprites and fonts require their key.
    for (auto read : std::vector<std::function<void()>>{
             [&] { config.CustomInt("Absent"); }, [&] { config.CustomFloat("Absent"); },
             [&] { config.CustomVec3("Absent"); }, [&] { config.CustomSprite("Absent"); },
             [&] { config.CustomFont("Absent"); }, [&] { config.AdConfigInt("Absent"); },
             [&] { config.AdConfigSprite("Absent"); }, [&] { config.AdConfigFont("Absent"); },
             [&] { config.AdConfigFloat("Absent"); }, [&] { config.AdConfigVec3("Absent"); }})
        EXPECT_THROW(read(), KeyError);

    const std::pair<QXLoadType, QXLoadType> loads[] = {{QXLoadType::Text, QXLoadType::Text},
                                                       {QXLoadType::Bytes, QXLoadType::Bytes},
                                                       {QXLoadType::OnlyTextInEditor, QXLoadType::Bytes},
                                                       {QXLoadType::Json, QXLoadType::Json}};
    for (auto [set, answered] : loads) {
        config.LoadType = set;
        EXPECT_EQ(config.GetLoadType(), answered);
    }
    // The resource folder is looked up until it is set, then kept.
    EXPECT_EQ(config.Resources(), "");
    config.mCustomDic.Set("CustomQXResources",
                          QXGroup(QXGroup::DataType::String, "CustomQXResources", std::any(std::string("Res"))));
    EXPECT_EQ(config.Resources(), "Res");
    config.mCustomDic.Set("CustomQXResources",
                          QXGroup(QXGroup::DataType::String, "CustomQXResources", std::any(std::string("Other"))));
    EXPECT_EQ(config.Resources(), "Res");
    // The flag properties read their own keys; the debug one is spelt with a small i.
    EXPECT_FALSE(config.IsGM() || config.IsDebug() || config.IsLogLocalWriter());
    for (const char* key : {"IsGM", "IsDebug", "LogLocalWriter"})
        config.mCustomDic.Set(key, QXGroup(QXGroup::DataType::Bool, key, std::any(true)));
    EXPECT_TRUE(config.IsGM());
    EXPECT_FALSE(config.IsDebug());
    EXPECT_TRUE(config.IsLogLocalWriter());
    config.mCustomDic.Set("isDebug", QXGroup(QXGroup::DataType::Bool, "isDebug", std::any(true)));
    EXPECT_TRUE(config.IsDebug());
    config.mCustomDic.Remove("LogLocalWriter");
    EXPECT_EQ(config.OpenIdUniqueIdentifier(), "123456");
    config.SetOpenIdUniqueIdentifier("player-7");
    EXPECT_EQ(config.DebugOpenId, "player-7");
    EXPECT_FALSE(config.IsShowNetLog());
    platform.debug = true;
    EXPECT_TRUE(config.IsShowNetLog()) << "a debug build shows network lines with ShowNetLog off";
    GameEntryBase::Platform = nullptr;
    EXPECT_FALSE(config.IsShowNetLog());
    GameEntryBase::Platform = &platform;

    // Setting the type clears the typed values and keeps the text, name and status.
    QXGroup group(QXGroup::DataType::Int, "n", std::any(5), "tip");
    group.SetStrValue("kept");
    group.SetDataStatus(2);
    group.SetType(QXGroup::DataType::Float);
    EXPECT_EQ(group.Int(), 0);
    EXPECT_EQ(group.StrValue(), "kept");
    EXPECT_EQ(group.Name(), "n");
    EXPECT_EQ(group.Tooltip(), "tip");
    EXPECT_EQ(group.DataStatus(), 2);
    EXPECT_EQ(QXGroup(QXGroup::DataType::String, "s", std::any(12)).StrValue(), "12");
    EXPECT_EQ(QXGroup(QXGroup::DataType::String, "s", std::any(true)).StrValue(), "True");
    EXPECT_EQ(QXGroup(QXGroup::DataType::String, "s", std::any(0.1f)).StrValue(), "0.1");
    EXPECT_EQ(QXGroup(QXGroup::DataType::String, "s", std::any(1.0 / 3)).StrValue(), "0.333333333333333");
    // A font or sprite entry keeps only a value of exactly its kind.
    auto sprite = std::make_shared<const Sprite>();
    EXPECT_EQ(std::any_cast<std::shared_ptr<const Sprite>>(QXGroup(QXGroup::DataType::Sprite, "p", sprite).Sprite()),
              sprite);
    EXPECT_FALSE(QXGroup(QXGroup::DataType::Sprite, "p", std::any(5)).Sprite().has_value());
    EXPECT_EQ(std::any_cast<std::string>(QXGroup(QXGroup::DataType::Font, "f", std::string("Manrope")).Font()),
              "Manrope");
    EXPECT_FALSE(QXGroup(QXGroup::DataType::Font, "f", std::any(5)).Font().has_value());
    // A number, truth value or vector entry needs a value of exactly its kind.
    EXPECT_THROW(QXGroup(QXGroup::DataType::Int, "n", std::any(5LL)), CastError);
    EXPECT_THROW(QXGroup(QXGroup::DataType::Float, "x", std::any(0.5)), CastError);
    EXPECT_THROW(QXGroup(QXGroup::DataType::Bool, "b", std::any()), CastError);
}

TEST(QXConfigComponent, WritingTheDeviceIdentifierStoresTheDebugIdOnly) {
    QXConfigComponent config;
    config.SetReportedDeviceId("install-9");
    config.DebugDeviceUniqueID.clear();
    config.SetDeviceUniqueIdentifier("given");
    EXPECT_EQ(config.DebugDeviceUniqueID, "DebugDeviceUniqueID") << "an empty debug id takes the default text";
    EXPECT_EQ(config.DeviceUniqueIdentifier(), "install-9") << "the read is the device's own identifier";
    config.SetDeviceUniqueIdentifier("given");
    EXPECT_EQ(config.DebugDeviceUniqueID, "given");
    EXPECT_EQ(config.DeviceUniqueIdentifier(), "install-9");
}

struct Form {
    std::vector<std::string> seen;
    std::vector<const void*> senders;
    const QXEventArgs* last = nullptr;
    void OnEventHandle(const void* sender, QXEventArgs& e) {
        seen.push_back(e.EventType());
        senders.push_back(sender);
        last = &e;
        if (e.EventType() == "first") QXNotification::Push(this, 7, "second");
    }
};

TEST(QXNotification, DeliveredNextUpdateOnceAndRecordsCleared) {
    EventComponent events;
    GameEntryBase::Event = &events;
    Form form;
    QXNotification::AddNotification(7, EventHandler::Of(&form, &Form::OnEventHandle));
    QXNotification::AddNotification(7, EventHandler::Of(&form, &Form::OnEventHandle));
    int poster = 0;
    QXNotification::Push(&poster, 7, "first", Value("payload"));
    QXNotification::Push(nullptr, 7, "third");
    EXPECT_TRUE(form.seen.empty());
    events.Update();
    // What a handler posts comes in the same pass, after all that was queued before it.
    EXPECT_EQ(form.seen, (std::vector<std::string>{"first", "third", "second"}));
    EXPECT_EQ(form.senders, (std::vector<const void*>{&poster, nullptr, &form})) << "each handler hears who posted";
    // A handler that kept the record finds it emptied.
    EXPECT_EQ(form.last->Id(), 0);
    EXPECT_TRUE(form.last->EventType().empty() && form.last->UserData().IsNull());
    // The record delivered last is the one the next post takes again.
    EXPECT_EQ(QXEventArgs::Create(7, "again").get(), form.last);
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
    // Added and removed within one frame (through the other spellings): nothing arrives.
    QXNotification::SubscribeNotification(7, EventHandler::Of(&form, &Form::OnEventHandle));
    QXNotification::Push(nullptr, 7, "between");
    QXNotification::UnsubscribeNotification(7, EventHandler::Of(&form, &Form::OnEventHandle));
    events.Update();
    EXPECT_EQ(form.seen.back(), "now");
    // The other spelling subscribes on its own, and once however often it is called.
    QXNotification::SubscribeNotification(7, EventHandler::Of(&form, &Form::OnEventHandle));
    QXNotification::SubscribeNotification(7, EventHandler::Of(&form, &Form::OnEventHandle));
    QXNotification::Push(nullptr, 7, "subscribed");
    events.Update();
    EXPECT_EQ(form.seen.back(), "subscribed");
    EXPECT_EQ(events.Count(7), 1u);
    QXNotification::UnsubscribeNotification(7, EventHandler::Of(&form, &Form::OnEventHandle));
    EXPECT_EQ(events.Count(7), 0u);
    record->RestStatus(QXConstant::Notification::EID_UI_BASE, QXConstant::Notification::LANGUAGE, Value(2));
    EXPECT_EQ(record->Id(), 90000);
    EXPECT_EQ(record->EventType(), "Language");
    EXPECT_EQ(record->UserData().AsInt(), 2);
    EXPECT_EQ(QXConstant::Notification::EID_UI_LANGUAGE, 90001);
    // The three ways to make a record by hand, and its writable type and payload.
    QXEventArgs typed("t");
    QXEventArgs full(5, "f", Value(1));
    EXPECT_EQ(QXEventArgs().Id(), 0);
    EXPECT_EQ(typed.Id(), 0);
    EXPECT_EQ(typed.EventType(), "t");
    EXPECT_EQ(full.Id(), 5);
    EXPECT_EQ(full.UserData().AsInt(), 1);
    full.SetEventType("g");
    full.SetUserData(Value("p"));
    EXPECT_EQ(full.EventType(), "g");
    EXPECT_EQ(full.UserData().AsText(), "p");
    full.Clear();
    EXPECT_EQ(full.Id(), 0);
    EXPECT_TRUE(full.EventType().empty() && full.UserData().IsNull());
    EXPECT_EQ(QXConstant::Notification::ORIENTATION, "Orientation");
    // Once the event component is gone (the end of the game), a form that stops listening
    // is no error, while a post has nowhere to go and says so.
    GameEntryBase::Event = nullptr;
    EXPECT_NO_THROW(QXNotification::RemoveNotification(7, EventHandler::Of(&form, &Form::OnEventHandle)));
    EXPECT_THROW(QXNotification::Push(nullptr, 7, "lost"), StateError);
}

}  // namespace
}  // namespace sol
