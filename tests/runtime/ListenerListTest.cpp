/*
 * Tests ListenerList, an ordered list of shared callables each invoked with the call's arguments
 * followed by the list itself, and ListenerTable, which holds such lists under keys. The Walk
 * fixture builds lists from named closures that append their name to a log, so the order of a pass
 * reads as a string and remaining() shows what is left. The tests change the list during a walk,
 * throw from listeners, copy and move lists at each size, and check that a walk allocates nothing,
 * using the global operator new replaced in this file.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/ListenerList.h"
#include "runtime/Trace.h"

using namespace runtime;

// The replacement pair below is malloc/free on both sides; GCC's check sees only the names.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// Counts heap allocations while switched on (to check that a walk allocates nothing).
namespace {
// The replaced operator new counts only while this flag is set.
bool countAllocations = false;
int allocations = 0;
}  // namespace
void* operator new(std::size_t n) {
    if (countAllocations) ++allocations;
    // malloc(0) may return null, so a size of zero is asked for as one byte; a null result then
    // always means failure and throws bad_alloc.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
// The sized delete frees too, so every delete matches the malloc above.
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using List = ListenerList<int>;

// A list of named closures that log their calls; tests give some of them extra behaviour.
struct Walk : ::testing::Test {
    List list;
    std::string log;
    // Names map to their Ref so tests can remove an entry by identity.
    std::map<char, List::Ref> fn;
    TraceCapture traces;

    // Replaces any earlier closure stored under the same name.
    List::Ref make(char name, std::function<void(List&)> extra = {}) {
        fn[name] = List::make([this, name, extra](int, List& l) {
            log += name;
            if (extra) extra(l);
        });
        return fn[name];
    }
    void build(const std::string& names) {
        // '0' adds a null Ref. A letter already made reuses its Ref, so a repeated letter adds the
        // same closure twice.
        for (char c : names) list.add(c == '0' ? List::Ref() : (fn.count(c) ? fn[c] : make(c)));
    }
    std::string remaining() const {
        std::string s;
        // Names each entry in list order by comparing Refs, so a closure listed twice gives its
        // name twice.
        for (auto& r : list.items())
            for (auto& [name, f] : fn)
                if (r == f) s += name;
        return s;
    }
};

}  // namespace

TEST_F(Walk, SelfRemovalDoesNotSkipTheNext) {
    // g removes itself during the walk, and h still runs in the same pass.
    make('g', [this](List& l) { l.remove(fn['g']); });
    build("fgh");
    list.invoke(0);
    EXPECT_EQ(log, "fgh");
    EXPECT_EQ(remaining(), "fh");
}

TEST_F(Walk, RemovingAnEarlierClosureSkipsOne) {
    // Removing f, which comes before g, shifts the entries: h is skipped in this pass but stays in
    // the list.
    make('g', [this](List& l) { l.remove(fn['f']); });
    build("fgh");
    list.invoke(0);
    EXPECT_EQ(log, "fg");
    EXPECT_EQ(remaining(), "gh");
}

TEST_F(Walk, AppendedDuringThePassRunsInIt) {
    make('k');
    make('f', [this](List& l) {
        // Appends k only on f's first call, when the log is just "f".
        if (log.size() == 1) l.add(fn['k']);
    });
    build("fg");
    list.invoke(0);
    EXPECT_EQ(log, "fgk");
}

TEST_F(Walk, TextErrorIsTracedAndTheRestRun) {
    // The TextError is caught and traced, and g still runs.
    make('f', [](List&) { throw TextError("boom"); });
    build("fg");
    list.invoke(0);
    EXPECT_EQ(log, "fg");
    EXPECT_EQ(traces.texts(), std::vector<std::string>{"boom"});
}

TEST_F(Walk, OtherErrorsPropagateAndStopThePass) {
    // Errors other than TextError leave invoke, and g never runs.
    make('f', [](List&) { throw std::runtime_error("fatal"); });
    build("fg");
    EXPECT_THROW(list.invoke(0), std::runtime_error);
    EXPECT_EQ(log, "f");
}

TEST_F(Walk, NullEntryIsTracedAndSkipped) {
    build("f0g");
    list.invoke(0);
    EXPECT_EQ(log, "fg");
    EXPECT_EQ(traces.texts(), std::vector<std::string>{"Null Function Pointer"});
    // After this entry the list holds two null entries, the null Ref and the empty callable, so
    // the second pass adds two traces: 1 + 2 = 3.
    list.add(std::make_shared<List::Fn>());  // an empty callable counts as null too
    list.invoke(0);
    EXPECT_EQ(traces.texts().size(), 3u);
}

TEST_F(Walk, RemovedThenThrowingTextSkipsTheNext) {
    // The self-removal check does not run for a closure that threw.
    make('g', [this](List& l) {
        l.remove(fn['g']);
        throw TextError("late");
    });
    build("fgh");
    list.invoke(0);
    EXPECT_EQ(log, "fg");
    EXPECT_TRUE(traces.contains("late"));
}

TEST_F(Walk, SameClosureTwiceRunsTwice) {
    build("ff");
    list.invoke(0);
    EXPECT_EQ(log, "ff");
    // remove takes out one occurrence only, leaving length 1.
    EXPECT_TRUE(list.remove(fn['f']));
    EXPECT_EQ(list.length(), 1);
}

TEST(ListenerList, ListenersGetTheArgumentsThenTheList) {
    ListenerList<bool, bool> keys;
    std::vector<std::string> seen;
    ListenerList<bool, bool>* listSeen = nullptr;
    // Invoke's arguments come first, then the list being walked, by reference.
    keys.add([&](bool pressed, bool released, ListenerList<bool, bool>& l) {
        seen.push_back(std::to_string(pressed) + std::to_string(released));
        listSeen = &l;
    });
    keys.invoke(true, false);
    EXPECT_EQ(seen, std::vector<std::string>{"10"});
    EXPECT_EQ(listSeen, &keys);
}

TEST(ListenerList, WalkAllocatesNothing) {
    ListenerList<double> updates;
    double total = 0;
    for (int i = 0; i < 8; ++i) updates.add([&total](double dt, ListenerList<double>&) { total += dt; });
    // The first pass runs before counting, so any one-time allocation is not measured.
    updates.invoke(10);  // warm up
    allocations = 0;
    countAllocations = true;
    updates.invoke(10);
    countAllocations = false;
    EXPECT_EQ(allocations, 0);
    // 8 listeners × 10 × 2 passes = 160.
    EXPECT_EQ(total, 160);
}

// The first listener is kept inside the list, the rest on the heap: copies, moves,
// appends and removals must keep order and identity on both sides of that edge,
// and drop every reference they no longer hold.
TEST(ListenerList, StorageKeepsOrderAndIdentityAtEverySize) {
    std::vector<List::Ref> refs;
    for (int i = 0; i < 4; ++i) refs.push_back(List::make([](int, List&) {}));
    auto fill = [&](List& l, int n) {
        // At sizes 3 and 4 refs[0] appears twice, at positions 0 and 2.
        for (int i = 0; i < n; ++i) l.add(i == 2 ? refs[0] : refs[std::size_t(i)]);  // the same closure twice
    };
    auto entries = [](const List& l) { return std::vector<List::Ref>(l.items().begin(), l.items().end()); };
    for (int n = 0; n <= 4; ++n) {
        // Assignment targets hold 0, 1 or 3 entries first, so each assignment replaces existing
        // contents of each kind.
        for (int other : {0, 1, 3}) {
            SCOPED_TRACE("size " + std::to_string(n) + ", target held " + std::to_string(other));
            List source;
            fill(source, n);
            std::vector<List::Ref> expected = entries(source);
            List copied(source), emptied(source);
            List moved(std::move(emptied));
            // The moved-from list is left empty.
            EXPECT_TRUE(emptied.empty());
            List copyAssigned, moveAssigned;
            fill(copyAssigned, other);
            fill(moveAssigned, other);
            copyAssigned = source;
            moveAssigned = List(source);
            for (const List* l : {&source, &copied, &moved, &copyAssigned, &moveAssigned})
                EXPECT_EQ(entries(*l), expected);

            List tail(source);
            tail.add(refs[3]);
            EXPECT_EQ(tail.length(), n + 1);
            EXPECT_EQ(tail.items()[std::size_t(n)], refs[3]);
            if (n > 0) {
                // The first occurrence goes; a duplicate further on stays.
                ASSERT_TRUE(tail.remove(refs[0]));
                expected.erase(expected.begin());
                expected.push_back(refs[3]);
                EXPECT_EQ(entries(tail), expected);
            }
        }
        // Every list is out of scope here, so each Ref is held only by refs again.
        for (auto& r : refs) EXPECT_EQ(r.use_count(), 1) << "a list kept a reference";
    }
}

TEST(ListenerList, ClosuresOfAnySizeRunAndAreFreedWithTheirLastReference) {
    // small's use count shows how many closures capture it.
    auto small = std::make_shared<int>(0);
    std::array<double, 16> big{};  // too large for a pooled block: its closure goes to the heap
    std::string log;
    {
        List list;
        list.add([small, &log](int v, List&) { log += "s" + std::to_string(v + *small); });
        // add returns the Ref of the new closure, which is then added a second time.
        List::Ref large = list.add([small, big, &log](int v, List&) { log += "b" + std::to_string(v + int(big[15])); });
        list.add(large);
        list.invoke(1);
        EXPECT_EQ(log, "s1b1b1");
        // small itself plus two closures; the large closure is counted once although listed twice.
        EXPECT_EQ(small.use_count(), 3);
        list.remove(large);
        list.clear();
        // The Ref still held in large keeps the large closure alive after remove and clear.
        EXPECT_EQ(small.use_count(), 2) << "the held reference keeps its closure";
    }
    EXPECT_EQ(small.use_count(), 1);
}

TEST(ListenerTable, ListsByKeyInFirstRegistrationOrder) {
    ListenerTable<std::string, bool, bool> controls;
    std::string log;
    controls.add("up", [&](bool, bool, auto&) { log += "u"; });
    controls.add("down", [&](bool, bool, auto&) { log += "d"; });
    // A second add under "up" appends to that key's list, so the table still has two keys, in
    // first-registration order.
    controls.add("up", [&](bool, bool, auto&) { log += "U"; });
    EXPECT_EQ(controls.size(), 2u);
    std::vector<std::string> keys;
    for (auto& [key, list] : controls) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"up", "down"}));
    controls.invoke("up", true, false);
    controls.invoke("left", true, false);  // no list: nothing
    EXPECT_EQ(log, "uU");
    EXPECT_EQ(controls.find("left"), nullptr);
    // at() creates an empty list for a missing key, unlike find().
    EXPECT_EQ(controls.at("left").length(), 0);  // created empty on first use
}

TEST(ListenerTable, ObjectIdentityAndMixedKeys) {
    int a = 0, b = 0;
    ListenerTable<const void*> byObject;
    int calls = 0;
    byObject.add(&a, [&](auto&) { ++calls; });
    // Pointer keys match by address: b has no list, so only the call with a runs a listener.
    byObject.invoke(&b);
    byObject.invoke(&a);
    EXPECT_EQ(calls, 1);

    // A channel number and a resource under one table.
    ListenerTable<Value> sounds;
    auto sound = Array::make();
    std::string log;
    sounds.add(Value(3), [&](auto&) { log += "3"; });
    sounds.add(Value(sound), [&](auto&) { log += "s"; });
    sounds.invoke(Value(3));
    // A different, equally empty array does not match: object keys compare by identity.
    sounds.invoke(Value(Array::make()));  // another object: no list
    sounds.invoke(Value(sound));
    EXPECT_EQ(log, "3s");
}

TEST(ListenerTable, ListSurvivesRemovalWhileWalked) {
    ListenerTable<int> table;
    int calls = 0;
    table.add(7, [&](auto&) {
        // The list removed from the table while it is being walked still finishes the pass, and
        // then the key is gone.
        table.removeList(7);
        ++calls;
    });
    table.add(7, [&](auto&) { ++calls; });
    table.invoke(7);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(table.contains(7));
}
