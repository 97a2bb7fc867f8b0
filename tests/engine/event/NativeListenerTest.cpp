/*
 * Checks that a NativeListener, built with an event kind, a code and a shared handler, calls the
 * handler once for each queued EventMaster event of that kind and code. Checking removes no
 * events, so later checks deliver them again. Events queued from inside the handler are reached in
 * the same walk. Advertising handlers get a null string, and a null handler fails only when an
 * event matches.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/event/EventMaster.h"
#include "engine/event/NativeListener.h"
#include "runtime/TextError.h"

using namespace tessark::event;

namespace {

// Builds a shared event from a code and optional payload text, empty by default.
std::shared_ptr<TessarkEvent> ev(int code, const std::string& data = "") {
    return std::make_shared<TessarkEvent>(code, data);
}

}  // namespace

TEST(NativeListenerTest, DeliversQueuedEventsOfItsKindAndCode) {
    EventMaster queue;
    std::vector<std::string> got;
    NativeListener gc(EventMaster::TYPE_GAMECENTER, TessarkEvent::GAME_CENTER_SCORE,
                      std::make_shared<std::function<void(const std::string*)>>(
                          [&](const std::string* d) { got.push_back(d ? *d : "(none)"); }));
    queue.addGameCenterEvent(ev(301, "first"));
    queue.addGameCenterEvent(ev(300, "ready"));
    queue.addKeyboardEvent(ev(301, "wrong kind"));
    queue.addGameCenterEvent(ev(301, "second"));
    // Only the two 301 game-center events match, so the handler sees "first" then "second" in
    // queue order. The 300 event has another code, and the keyboard event sits in a different
    // queue.
    gc.checkEvents(queue);
    EXPECT_EQ(got, (std::vector<std::string>{"first", "second"}));
    gc.checkEvents(queue);  // checking removes nothing
    EXPECT_EQ(got.size(), 4u);

    got.clear();
    // clear drops the queued events, but the test expects eventTable to keep its three entries.
    queue.clear();
    gc.checkEvents(queue);
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(queue.eventTable.size(), 3u);
}

TEST(NativeListenerTest, AdvertisingListenersGetNoArgument) {
    EventMaster queue;
    std::vector<std::string> got;
    NativeListener ad(EventMaster::TYPE_ADS, TessarkEvent::AD_LOADED,
                      std::make_shared<std::function<void(const std::string*)>>(
                          [&](const std::string* d) { got.push_back(d ? *d : "(none)"); }));
    queue.addAdEvent(ev(102, "ignored"));
    queue.addAdEvent(ev(102));
    ad.checkEvents(queue);
    EXPECT_EQ(got, (std::vector<std::string>{"(none)", "(none)"}));
}

TEST(NativeListenerTest, EventsAddedDuringTheWalkAreReached) {
    EventMaster queue;
    int calls = 0;
    NativeListener kb(EventMaster::TYPE_KEYBOARD, TessarkEvent::KEYBOARD_DONE,
                      std::make_shared<std::function<void(const std::string*)>>([&](const std::string*) {
                          // Only the first call queues another event; without this guard every
                          // call would add one more and the walk would never end.
                          if (++calls == 1) queue.addKeyboardEvent(ev(401, "more"));
                      }));
    queue.addKeyboardEvent(ev(401, "one"));
    kb.checkEvents(queue);
    EXPECT_EQ(calls, 2);
}

TEST(NativeListenerTest, NullHandlerFailsOnlyWhenAnEventMatches) {
    EventMaster queue;
    NativeListener none(EventMaster::TYPE_GAMECENTER, 305, nullptr);
    EXPECT_NO_THROW(none.checkEvents(queue));
    queue.addGameCenterEvent(ev(305));
    try {
        none.checkEvents(queue);
        FAIL() << "no error";
    } catch (const runtime::TextError& e) {
        EXPECT_EQ(e.text(), "Null Function Pointer");
    }
    // With kind 2 nothing is delivered even though a 305 event is queued, so the null handler is
    // never reached and nothing is thrown.
    NativeListener unknownKind(2, 305, nullptr);
    EXPECT_NO_THROW(unknownKind.checkEvents(queue));
}
