/*
 * Exercises queued and immediate event delivery, then the parsing of binary data tables. Fire
 * queues a record that Update hands to the subscribers of its channel, while FireNow delivers at
 * once. Listeners react to the text of a note by posting, subscribing, unsubscribing or throwing,
 * which lets the tests change the handler list in the middle of a delivery. The table test writes
 * framed records and parses them back into rows.
 */
#include <gtest/gtest.h>

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "services/event/EventComponent.h"
#include "support/LogWatch.h"

namespace sol {
namespace {

// Notes come from ReferencePool and are reused, so Clear has to reset each field that Make sets.
// The channel doubles as the event id by which subscribers are chosen.
struct Note : GameEventArgs {
    int channel = 0;
    std::string text;
    int Id() const override { return channel; }
    void Clear() override {
        channel = 0;
        text.clear();
    }
    static std::unique_ptr<Note> Make(int channel, std::string text) {
        auto note = ReferencePool::Acquire<Note>();
        note->channel = channel;
        note->text = std::move(text);
        return note;
    }
};

struct Listener {
    explicit Listener(EventComponent* e) : events(e) {}
    EventComponent* events = nullptr;
    std::vector<std::string> seen;
    Listener* victim = nullptr;
    Listener* recruit = nullptr;
    /// Where every listener that shares it notes its turn.
    std::vector<const Listener*>* turns = nullptr;
    void OnNote(const void*, Note& note) {
        // The text is noted before the reactions, so a note whose handler throws still counts in
        // seen.
        seen.push_back(note.text);
        if (turns) turns->push_back(this);
        if (note.text == "first") events->Fire(this, Note::Make(1, "posted meanwhile"));
        if (note.text == "drop" && victim) events->Unsubscribe(1, EventHandler::Of(victim, &Listener::OnNote));
        // A second "recruit" note would subscribe the same handler again, which Subscribe answers
        // with StateError while the first subscription stands.
        if (note.text == "recruit" && recruit) events->Subscribe(1, EventHandler::Of(recruit, &Listener::OnNote));
        if (note.text == "throw") throw std::runtime_error("handler fault");
    }
};

TEST(Events, DeliveredAtTheNextUpdateInOrderWithPostsOfTheSamePass) {
    EventComponent events;
    Listener a{&events}, b{&events};
    std::vector<const Listener*> turns;
    a.turns = b.turns = &turns;
    // b subscribes first, so it hears each record first.
    events.Subscribe(1, EventHandler::Of(&b, &Listener::OnNote));
    events.Subscribe(1, EventHandler::Of(&a, &Listener::OnNote));
    EXPECT_THROW(events.Subscribe(1, EventHandler::Of(&a, &Listener::OnNote)), StateError);
    events.Fire(nullptr, Note::Make(1, "first"));
    events.Fire(nullptr, Note::Make(1, "second"));
    events.Fire(nullptr, Note::Make(2, "nobody listens"));
    EXPECT_TRUE(a.seen.empty());
    events.Update();
    // Both listeners post once on hearing "first". The two posts wait behind "second" but still
    // arrive in the same Update.
    EXPECT_EQ(a.seen, (std::vector<std::string>{"first", "second", "posted meanwhile", "posted meanwhile"}));
    EXPECT_EQ(b.seen, a.seen);
    // Two listeners times four heard records make 8 turns, with b on the even ones. The note on
    // channel 2 reaches neither.
    ASSERT_EQ(turns.size(), 8u);
    for (std::size_t i = 0; i < turns.size(); ++i)
        EXPECT_EQ(turns[i], i % 2 == 0 ? &b : &a) << "turn " << i;
    // Records went back to the pool cleared.
    auto again = ReferencePool::Acquire<Note>();
    EXPECT_EQ(again->channel, 0);
    EXPECT_TRUE(again->text.empty());
}

TEST(Events, AHandlerIsItsOwnerWithItsOperationOrItsName) {
    EventComponent events;
    Listener a{&events}, b{&events};
    int owner = 0, heard = 0;
    // Each call wraps a new lambda, so a match can only come from the owner pointer and the name.
    auto named = [&](const char* name) {
        return EventHandler::Named(&owner, name, [&](const void*, GameEventArgs&) { ++heard; });
    };
    events.Subscribe(1, EventHandler::Of(&a, &Listener::OnNote));
    events.Subscribe(1, EventHandler::Of(&b, &Listener::OnNote));
    events.Subscribe(1, named("x"));
    EXPECT_TRUE(events.Check(1, named("x"))) << "a fresh value of the same owner and name is the same handler";
    EXPECT_FALSE(events.Check(1, named("y")));
    EXPECT_FALSE(events.Check(2, named("x"))) << "a subscription is to one channel";
    EXPECT_THROW(events.Subscribe(1, named("x")), StateError);
    events.Subscribe(1, named("y"));
    // The four are a, b, x and y: one operation on two owners, and two names under one owner, all
    // count apart.
    EXPECT_EQ(events.Count(1), 4u);
    EXPECT_TRUE(events.Unsubscribe(1, named("x")));
    EXPECT_TRUE(events.Unsubscribe(1, EventHandler::Of(&a, &Listener::OnNote)));
    events.FireNow(nullptr, Note::Make(1, "left"));
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(a.seen.empty());
    EXPECT_EQ(b.seen, std::vector<std::string>{"left"});
}

TEST(Events, HandlersMayRemoveOthersAndAThrowingOneEndsOnlyItself) {
    EventComponent events;
    Listener a{&events}, b{&events};
    a.victim = &b;
    events.Subscribe(1, EventHandler::Of(&a, &Listener::OnNote));
    events.Subscribe(1, EventHandler::Of(&b, &Listener::OnNote));
    // The handler of a comes first and removes b before b's turn in the same delivery; the
    // Unsubscribe below then finds nothing.
    events.FireNow(nullptr, Note::Make(1, "drop"));
    EXPECT_EQ(a.seen.size(), 1u);
    EXPECT_TRUE(b.seen.empty());
    EXPECT_FALSE(events.Unsubscribe(1, EventHandler::Of(&b, &Listener::OnNote)));
    Listener c{&events};
    events.Subscribe(1, EventHandler::Of(&c, &Listener::OnNote));
    // Announced before the fire, because the fault is logged during it. The handler of c sits
    // behind a and throws too, yet both record the note.
    test::ExpectErrorLog("handler fault");
    events.FireNow(nullptr, Note::Make(1, "throw"));
    EXPECT_EQ(a.seen.size(), 2u);
    EXPECT_EQ(c.seen.size(), 1u);
}

TEST(Events, AHandlerAddedDuringADeliveryHearsOnlyTheRecordsAfterIt) {
    EventComponent events;
    Listener a{&events}, b{&events};
    a.recruit = &b;
    events.Subscribe(1, EventHandler::Of(&a, &Listener::OnNote));
    events.Fire(nullptr, Note::Make(1, "recruit"));
    events.Fire(nullptr, Note::Make(1, "queued"));
    events.Update();
    // The record being delivered goes to the handlers of the moment it was taken up.
    EXPECT_EQ(b.seen, std::vector<std::string>{"queued"});
    EXPECT_EQ(a.seen, (std::vector<std::string>{"recruit", "queued"}));
}

struct Watcher : Component {
    int seen = 0;
    Handle<Object> victim;
    void OnNote(const void*, Note&) {
        ++seen;
        // The handle is tested on each note, since the victim may already be gone by the second
        // one.
        if (victim) victim->Destroy();
    }
};

TEST(Events, AHandlerWhoseOwnerWasDestroyedMeanwhileIsSkipped) {
    Scene scene;
    EventComponent events;
    auto& first = scene.Create("first").Add<Watcher>();
    auto& secondObject = scene.Create("second");
    auto& second = secondObject.Add<Watcher>();
    first.victim = Hold(secondObject);
    events.Subscribe(1, EventHandler::Of(&first, &Watcher::OnNote));
    events.Subscribe(1, EventHandler::Of(&second, &Watcher::OnNote));
    events.Fire(nullptr, Note::Make(1, "x"));
    events.Update();
    scene.Step(1.0f / 60);  // the second object goes at the end of the frame
    // The handler of first destroyed the second object during "x". Nothing unsubscribed the second
    // watcher, so "y" meets a subscription whose owner is gone.
    events.Fire(nullptr, Note::Make(1, "y"));
    events.Update();
    EXPECT_EQ(first.seen, 2);
}

}  // namespace
}  // namespace sol

#include "base/BinaryReader.h"
#include "services/datatable/DataTableComponent.h"

namespace sol {
namespace {

// A row reads only its own slice of the shared bytes, id first and then value, the order in which
// the test writes them.
struct Row : DataRowBase {
    int id = 0;
    std::string value;
    int Id() const override { return id; }
    bool ParseDataRow(const Bytes& data, int start, int length, const void*) override {
        BinaryReader reader(data, static_cast<std::size_t>(start), static_cast<std::size_t>(length));
        id = reader.ReadInt32();
        value = reader.ReadString();
        return true;
    }
};

TEST(DataTables, BinaryRecordsAreReadByLengthAndRepeatsRefused) {
    auto record = [](int id, std::string text) {
        BinaryWriter row;
        row.Write7BitEncodedInt(id);
        row.WriteString(text);
        row.WriteBoolean(true);  // a trailing cell the row does not read
        return row.Data();
    };
    BinaryWriter file;
    file.WriteRecord(record(300, "deal"));
    // The row stops before the trailing cell, so this record is found only if the table advances
    // by the record's length. It also shows that a negative id is a valid key.
    file.WriteRecord(record(-1, "minus"));
    DataTable<Row> table("Decks");
    table.ParseBytes(file.Data(), nullptr);
    EXPECT_EQ(table.Count(), 2u);
    EXPECT_EQ(table.GetDataRow(300)->value, "deal");
    EXPECT_EQ(table.GetDataRow(-1)->value, "minus");
    file.WriteRecord(record(300, "again"));
    DataTable<Row> repeated("Decks");
    // The bytes now hold 300, -1, 300. The third row is refused, but the two parsed before it stay
    // in the table: a failed parse is not rolled back.
    EXPECT_THROW(repeated.ParseBytes(file.Data(), nullptr), ParseError);
    EXPECT_EQ(repeated.Count(), 2u);
}

}  // namespace
}  // namespace sol
