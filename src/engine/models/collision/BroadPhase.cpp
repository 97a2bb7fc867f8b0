#include "engine/models/collision/BroadPhase.h"

#include <algorithm>
#include <cmath>

#include "engine/models/actor/Actor.h"
#include "engine/models/actor/Group.h"
#include "runtime/ToInt.h"

namespace tessark::models::collision {

namespace {
// A box spanning more cells than this is kept in the group's list of big members
// (a tile layer's actor covers the scene), tested by every query.
constexpr int kMaxCells = 64;
// Without a scene size the grid covers this much; boxes beyond fall into the edge cells.
constexpr double kDefaultExtent = 4096;
}  // namespace

BroadPhase::BroadPhase(double sceneWidth, double sceneHeight, double cellSize)
    : cell_(cellSize), inverseCell_(1 / cellSize) {
    double w = sceneWidth > 0 ? sceneWidth : kDefaultExtent;
    double h = sceneHeight > 0 ? sceneHeight : kDefaultExtent;
    cols_ = std::clamp(runtime::truncToInt(std::ceil(w / cell_)), 1, 4096);
    rows_ = std::clamp(runtime::truncToInt(std::ceil(h / cell_)), 1, 4096);
}

void BroadPhase::clear() {
    for (Entry& e : entries_)
        if (e.actor) {
            e.actor->broadPhase = nullptr;
            e.actor->broadPhaseEntries.clear();
        }
    for (GroupIndex& gi : groups_)
        if (gi.group) {
            gi.group->broadPhase = nullptr;
            gi.group->broadPhaseSlot = -1;
        }
    entries_.clear();
    boxes_.clear();
    freeEntries_.clear();
    groups_.clear();
}

namespace {
// The cell of a coordinate. Positive coordinates only: truncation is the floor.
// The same monotone mapping places boxes and queries, so overlapping boxes share
// a cell; negatives and NaN fall into the first cell, the far side into the last.
inline int cellOf(double v, double inverseCell, double last) {
    if (!(v > 0)) return 0;
    double c = v * inverseCell;
    return int(c >= last ? last : c);
}
}  // namespace

inline void BroadPhase::range(double l, double t, double r, double b, int& c0, int& r0, int& c1, int& r1) const {
    const double lastCol = cols_ - 1, lastRow = rows_ - 1;
    c0 = cellOf(l, inverseCell_, lastCol);
    c1 = cellOf(r, inverseCell_, lastCol);
    r0 = cellOf(t, inverseCell_, lastRow);
    r1 = cellOf(b, inverseCell_, lastRow);
}

// The group's index, built from its whole list on first use; afterwards the
// group reports its changes (added, removed).
BroadPhase::GroupIndex& BroadPhase::indexOf(actor::Group* g) {
    if (g->broadPhase == this) return groups_[std::size_t(g->broadPhaseSlot)];
    if (g->broadPhase) g->broadPhase->forget(*g);
    int slot = 0;
    while (slot < int(groups_.size()) && groups_[std::size_t(slot)].group) ++slot;
    if (slot == int(groups_.size())) groups_.emplace_back();
    GroupIndex& gi = groups_[std::size_t(slot)];
    gi.group = g;
    gi.nextOrder = 0;
    gi.cells.resize(std::size_t(cols_) * std::size_t(rows_));
    g->broadPhase = this;
    g->broadPhaseSlot = slot;
    for (Actor* a : g->list) addEntry(slot, a);
    return gi;
}

void BroadPhase::addEntry(int slot, Actor* a) {
    std::uint64_t order = groups_[std::size_t(slot)].nextOrder++;
    if (!a || a->destroyed) return;
    if (a->broadPhase && a->broadPhase != this) a->broadPhase->remove(a);
    // Every entry of an actor holds the same box, the one the actor keeps a copy of.
    if (!a->broadPhaseEntries.empty()) moved(a);
    int id;
    if (!freeEntries_.empty()) {
        id = freeEntries_.back();
        freeEntries_.pop_back();
    } else {
        id = int(entries_.size());
        entries_.emplace_back();
        boxes_.emplace_back();
    }
    Entry& e = entries_[std::size_t(id)];
    e = Entry{};
    e.actor = a;
    e.group = slot;
    e.order = order;
    a->broadPhase = this;
    a->broadPhaseEntries.push_back(id);
    place(e, id);
    a->broadPhaseBox = {e.box.left, e.box.top, a->cacheWidth, a->cacheHeight};
}

void BroadPhase::dropEntry(int id) {
    Entry& e = entries_[std::size_t(id)];
    unplace(e, id);
    e.actor = nullptr;
    freeEntries_.push_back(id);
}

void BroadPhase::added(actor::Group& g, Actor* a) {
    if (g.broadPhase == this) addEntry(g.broadPhaseSlot, a);
}

void BroadPhase::removed(actor::Group& g, Actor* a) {
    if (g.broadPhase != this || !a || a->broadPhase != this) return;
    auto& ids = a->broadPhaseEntries;
    ids.eraseIf([&](int id) {
        if (entries_[std::size_t(id)].group != g.broadPhaseSlot) return false;
        dropEntry(id);
        return true;
    });
    if (ids.empty()) a->broadPhase = nullptr;
}

void BroadPhase::forget(actor::Group& g) {
    if (g.broadPhase != this) return;
    const int slot = g.broadPhaseSlot;
    for (std::size_t id = 0; id < entries_.size(); ++id) {
        Entry& e = entries_[id];
        if (!e.actor || e.group != slot) continue;
        Actor* a = e.actor;
        a->broadPhaseEntries.eraseIf([id](int other) { return other == int(id); });
        if (a->broadPhaseEntries.empty()) a->broadPhase = nullptr;
        dropEntry(int(id));
    }
    GroupIndex& gi = groups_[std::size_t(slot)];
    gi.group = nullptr;
    gi.big.clear();
    g.broadPhase = nullptr;
    g.broadPhaseSlot = -1;
}

BroadPhase::Box BroadPhase::boxOf(const Actor* a) {
    return {a->colX, a->colY, a->colX + a->cacheWidth, a->colY + a->cacheHeight};
}

void BroadPhase::place(Entry& e, int id) {
    e.box = boxOf(e.actor);
    boxes_[std::size_t(id)] = coveringOf(e.box);
    int c0, r0, c1, r1;
    range(e.box.left, e.box.top, e.box.right, e.box.bottom, c0, r0, c1, r1);
    e.c0 = std::int16_t(c0);
    e.r0 = std::int16_t(r0);
    e.c1 = std::int16_t(c1);
    e.r1 = std::int16_t(r1);
    GroupIndex& gi = groups_[std::size_t(e.group)];
    e.big = (e.c1 - e.c0 + 1) * (e.r1 - e.r0 + 1) > kMaxCells;
    if (e.big) {
        gi.big.push_back(id);
        return;
    }
    for (int r = e.r0; r <= e.r1; ++r)
        for (int c = e.c0; c <= e.c1; ++c) gi.cells[std::size_t(r * cols_ + c)].push_back(id);
}

void BroadPhase::unplace(Entry& e, int id) {
    GroupIndex& gi = groups_[std::size_t(e.group)];
    if (e.big) {
        auto it = std::find(gi.big.begin(), gi.big.end(), id);
        if (it != gi.big.end()) {
            *it = gi.big.back();
            gi.big.pop_back();
        }
        return;
    }
    for (int r = e.r0; r <= e.r1; ++r)
        for (int c = e.c0; c <= e.c1; ++c) gi.cells[std::size_t(r * cols_ + c)].removeSwap(id);
}

void BroadPhase::moved(Actor* a) {
    const Box box = boxOf(a);
    a->broadPhaseBox = {a->colX, a->colY, a->cacheWidth, a->cacheHeight};
    for (int id : a->broadPhaseEntries) {
        Entry& e = entries_[std::size_t(id)];
        if (e.box == box) continue;
        int c0, r0, c1, r1;
        range(box.left, box.top, box.right, box.bottom, c0, r0, c1, r1);
        if (c0 == e.c0 && r0 == e.r0 && c1 == e.c1 && r1 == e.r1) {
            e.box = box;
            boxes_[std::size_t(id)] = coveringOf(box);
            continue;
        }
        unplace(e, id);
        place(e, id);
    }
}

void BroadPhase::remove(Actor* a) {
    if (a->broadPhase != this) return;
    for (int id : a->broadPhaseEntries) dropEntry(id);
    a->broadPhaseEntries.clear();
    a->broadPhase = nullptr;
}

void BroadPhase::query(actor::Group* g, double left, double top, double right, double bottom,
                       std::vector<Member>& out) {
    out.clear();
    if (!g) return;
    GroupIndex& gi = g->broadPhase == this ? groups_[std::size_t(g->broadPhaseSlot)] : indexOf(g);
    int c0, r0, c1, r1;
    range(left, top, right, bottom, c0, r0, c1, r1);
    hits_.clear();
    // The same inclusive overlap test, in the same order, as the collision tests make,
    // after the covering boxes have ruled out the members that cannot touch.
    // A member spanning several cells is met once in each: the sort below brings its
    // ids together, and they are taken once.
    const CoveringBox near = CoveringBox::covering(left, top, right, bottom);
    auto take = [&](int id) {
        if (boxes_[std::size_t(id)].touches(near) && entries_[std::size_t(id)].box.touches(left, top, right, bottom))
            hits_.push_back(id);
    };
    for (int id : gi.big) take(id);
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            for (int id : gi.cells[std::size_t(r * cols_ + c)]) take(id);
    if (hits_.size() > 1) {
        // Orders are unique within a group, so equal orders are the same entry.
        std::sort(hits_.begin(), hits_.end(),
                  [this](int a, int b) { return entries_[std::size_t(a)].order < entries_[std::size_t(b)].order; });
        hits_.erase(std::unique(hits_.begin(), hits_.end()), hits_.end());
    }
    for (int id : hits_) {
        const Entry& e = entries_[std::size_t(id)];
        out.push_back({e.actor, e.box});
    }
}

}  // namespace tessark::models::collision
