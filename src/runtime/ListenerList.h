#pragma once
#include <concepts>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <utility>

#include "runtime/BlockPool.h"
#include "runtime/InlineVector.h"
#include "runtime/OrderedMap.h"
#include "runtime/TextError.h"
#include "runtime/Trace.h"
#include "runtime/Value.h"

namespace runtime {

// An ordered list of listeners for one event whose arguments are A...
// A listener is a shared pointer to a callable; the pointer is its identity, so
// the same closure can be removed again later and may stand in a list twice.
// Each listener receives the event's arguments followed by the list itself.
template <class... A>
class ListenerList {
public:
    using Fn = std::function<void(A..., ListenerList&)>;
    using Ref = std::shared_ptr<Fn>;

    ListenerList() = default;
    // A copy or a move gives a list of its own: handles stay with the list they came from.
    ListenerList(const ListenerList& o) : items_(o.items_) {}
    ListenerList(ListenerList&& o) noexcept : items_(std::move(o.items_)) {}
    ListenerList& operator=(const ListenerList& o) {
        items_ = o.items_;
        return *this;
    }
    ListenerList& operator=(ListenerList&& o) noexcept {
        items_ = std::move(o.items_);
        return *this;
    }

    // A handle that expires when this list is destroyed, for ties kept elsewhere
    // (an actor's record of where its closures went) that may outlive the list.
    std::weak_ptr<ListenerList> handle() {
        if (!alive_) alive_ = std::shared_ptr<ListenerList>(this, [](ListenerList*) {});
        return alive_;
    }

    template <class F>
        requires(!std::is_convertible_v<F, Ref> && std::is_constructible_v<Fn, F>)
    static Ref make(F&& f) {
        // Pooled: a step that calls a listener finds it among the other closures of its kind.
        return std::allocate_shared<Fn>(PoolAllocator<Fn>(), std::forward<F>(f));
    }

    // Appends a new closure made from f and returns it (keep it to remove it later).
    template <class F>
        requires(!std::is_convertible_v<F, Ref> && std::is_constructible_v<Fn, F>)
    Ref add(F&& f) {
        Ref r = make(std::forward<F>(f));
        items_.push_back(r);
        return r;
    }
    // Appends an existing closure (a null one is kept and traced when walked).
    void add(Ref r) { items_.push_back(std::move(r)); }
    // Removes the first occurrence; true when there was one.
    bool remove(const Ref& r) {
        int i = indexOf(r);
        if (i < 0) return false;
        items_.erase(std::size_t(i));
        return true;
    }
    int indexOf(const Ref& r) const {
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (items_[i] == r) return int(i);
        return -1;
    }
    bool contains(const Ref& r) const { return indexOf(r) >= 0; }
    int length() const noexcept { return int(items_.size()); }
    bool empty() const noexcept { return items_.empty(); }
    void clear() { items_.clear(); }
    std::span<const Ref> items() const noexcept { return items_; }
    std::span<Ref> items() noexcept { return items_; }

    // Calls every listener by the engine's one rule: walk by index, re-reading the
    // length before each call (listeners appended during the pass run in it); after
    // a call, if the listener is no longer in the list, step the index back so the
    // one that moved into its place is not skipped. A TextError from a listener is
    // traced and the pass goes on (without that check); any other exception
    // propagates. A null entry is traced "Null Function Pointer" and skipped.
    // Keep the list alive (hold its owner) while it runs if a listener may drop it.
    void invoke(A... args) {
        if (!items_.empty()) invokeAll(args...);
    }
    void operator()(A... args) { invoke(args...); }

private:
    // Kept out of line: most lists stay empty, and every actor asks every step.
    [[gnu::noinline]] void invokeAll(A... args) {
        for (int i = 0; i < int(items_.size()); ++i) {
            Ref f = items_[std::size_t(i)];  // held: a listener may remove itself
            try {
                if (!f || !*f) throw TextError("Null Function Pointer");
                (*f)(args..., *this);
                // Still in its place is the usual case; otherwise search the whole list.
                if (!(std::size_t(i) < items_.size() && items_[std::size_t(i)] == f) && indexOf(f) < 0) --i;
            } catch (const TextError& e) {
                trace(e.what());
            }
        }
    }

    // Most lists hold one listener or none: kept inside the list (in the space of a
    // vector), it is read with its owner instead of through a heap array.
    InlineVector<Ref, 1> items_;
    static_assert(sizeof(InlineVector<Ref, 1>) == 3 * sizeof(void*), "owners lay out their hot fields by this size");
    std::shared_ptr<ListenerList> alive_;  // owns nothing: its handles expire with the list
};

namespace detail {
template <class K>
struct ListenerKeyHash : std::hash<K> {};
template <>
struct ListenerKeyHash<Value> : ValueKeyHash {};
template <class K>
struct ListenerKeyEq : std::equal_to<K> {};
template <>
struct ListenerKeyEq<Value> : ValueKeyEq {};
}  // namespace detail

// A keyed listener table: key -> listener list, in first-registration order.
// Keys: a control name (std::string), an object's identity (const void*), an
// integer key (int), or a mixed key (Value: e.g. a resource or a channel number).
// Lists are shared pointers so a list being walked survives its removal.
template <class K, class... A>
class ListenerTable {
public:
    using List = ListenerList<A...>;
    using ListRef = std::shared_ptr<List>;
    using Ref = typename List::Ref;

    // The list under the key, created empty on first use.
    List& at(const K& key) {
        ListRef& l = lists_[key];
        if (!l) l = std::make_shared<List>();
        return *l;
    }
    // The list under the key, or null.
    ListRef find(const K& key) const {
        const ListRef* l = lists_.find(key);
        return l ? *l : nullptr;
    }
    template <class F>
    Ref add(const K& key, F&& f) {
        return at(key).add(std::forward<F>(f));
    }
    void add(const K& key, Ref r) { at(key).add(std::move(r)); }
    // Walks the list under the key, when there is one.
    void invoke(const K& key, A... args) {
        if (ListRef l = find(key)) l->invoke(args...);
    }
    bool removeList(const K& key) { return lists_.remove(key); }
    bool contains(const K& key) const { return lists_.contains(key); }
    std::size_t size() const noexcept { return lists_.size(); }
    void clear() { lists_.clear(); }
    auto begin() { return lists_.begin(); }
    auto end() { return lists_.end(); }
    auto begin() const { return lists_.begin(); }
    auto end() const { return lists_.end(); }

private:
    OrderedMap<K, ListRef, detail::ListenerKeyHash<K>, detail::ListenerKeyEq<K>> lists_;
};

}  // namespace runtime
