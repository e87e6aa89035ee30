// Group updates asked for by the on-demand downloads, and the login event record.
#include <gtest/gtest.h>

#include "game/shell/LoginEventArgs.h"
#include "game/shell/NetworkExtension.h"
#include "services/event/EventComponent.h"

using namespace sol;
using namespace sol::game;

// Drives two pieces by hand: a download request that must land in the update service's queue, and
// a login event that must reach its subscriber with its data intact. Nothing is downloaded, since
// the starter handed to the service just notes the group name.
TEST(NetworkExtension, ANamedGroupIsQueuedAndAnEmptyNameIsNot) {
    EventComponent events;
    std::vector<std::string> started;
    UpdateResourceService service(events, [&](const std::string& group, std::function<void(const std::string&, bool)>) {
        started.push_back(group);
    });
    EXPECT_EQ(NetworkExtension::TryUpdateResources(service, "", nullptr, 1), 0);
    EXPECT_TRUE(service.Queue().empty());
    NetworkExtension::TryUpdateResources(
        service, "Role07", [](CallBackStatus, std::int64_t, std::int64_t, const std::string&) {}, 2);
    // One entry shows that the empty name left nothing behind. A wrong size ends the test here,
    // because the next lines index the queue.
    ASSERT_EQ(service.Queue().size(), 1u);
    EXPECT_EQ(service.Queue()[0]->GroupName, "Role07");
    EXPECT_EQ(service.Queue()[0]->Priority, 2);
}

TEST(LoginEvent, IsDeliveredWithItsKindAndPayload) {
    EventComponent events;
    LoginEventType heard{};
    Value payload;
    events.Subscribe(LoginEventArgs::EventId(),
                     EventHandler::Named(&heard, "login", [&](const void*, GameEventArgs& e) {
                         // A cast to a reference throws std::bad_cast when the event is of another
                         // type, where a pointer cast would give null.
                         auto& login = dynamic_cast<LoginEventArgs&>(e);
                         heard = login.EventType;
                         payload = login.UserData;
                     }));
    events.Fire(nullptr, LoginEventArgs::Create(LoginEventType::ShowHome, Value(7)));
    events.Update();
    EXPECT_EQ(heard, LoginEventType::ShowHome);
    EXPECT_EQ(payload.AsInt(), 7);
}
