#include "engine/models/collision/BroadPhase.h"

#include <algorithm>
#include <cmath>

#include "engine/models/Actor.h"
#include "engine/models/actor/Group.h"

namespace tessark::models::collision {

namespace {
// A box spanning more cells than this is kept in the group's list of big members
// (a tile layer's actor covers the scene), tested by every query.
constexpr int kMaxCells = 64;
// Without a scene size the grid covers this much; boxes beyond fall into the edge cells.
constexpr double kDefaultExtent = 4096;
}  // namespace

BroadPhase::BroadPhase(double sceneWidth, double sceneHeight, double cellSize) : cell_(cellSize) {
    double w = sceneWidth > 0 ? sceneWidth : kDefaultExtent;
    double h = sceneHeight > 0 ? sceneHeight : kDefaultExtent;
    cols_ = std::clamp(int(std::ceil(w / cell_)), 1, 4096);
    rows_ = std::clamp(int(std::ceil(h / cell_)), 1, 4096);
}

void BroadPhase::clear() {
    for (Entry& e : entries_)
        if (e.actor) {
            e.actor->broadPhase = nullptr;
            e.actor->broadPhaseEntries.clear();
        }
    entries_.clear();
    freeEntries_.clear();
    groups_.clear();
}

void BroadPhase::range(double l, double t, double r, double b, int& c0, int& r0, int& c1, int& r1) const {
    auto cell = [this](double v, int n) {
        if (!(v > 0)) return 0;  // negatives and NaN
        double c = std::floor(v / cell_);
        return c >= n - 1 ? n - 1 : int(c);
    };
    c0 = cell(l, cols_);
    c1 = cell(r, cols_);
    r0 = cell(t, rows_);
    r1 = cell(b, rows_);
}

BroadPhase::GroupIndex& BroadPhase::indexOf(actor::Group* g) {
    for (std::size_t i = 0; i < groups_.size(); ++i)
        if (groups_[i].group == g) {
            // A list shorter than what was indexed is another group at the same address.
            if (groups_[i].synced > g->list.size()) {
                for (auto& cell : groups_[i].cells) cell.clear();
                groups_[i].big.clear();
                groups_[i].synced = 0;
            }
            sync(groups_[i], int(i));
            return groups_[i];
        }
    groups_.emplace_back();
    groups_.back().group = g;
    groups_.back().cells.resize(std::size_t(cols_) * std::size_t(rows_));
    sync(groups_.back(), int(groups_.size() - 1));
    return groups_.back();
}

// Indexes the members appended to the group's list since the last query.
void BroadPhase::sync(GroupIndex& gi, int gIndex) {
    const auto& list = gi.group->list;
    while (gi.synced < list.size()) {
        Actor* a = list[gi.synced];
        int order = int(gi.synced);
        ++gi.synced;
        if (!a || a->destroyed) continue;
        int id;
        if (!freeEntries_.empty()) {
            id = freeEntries_.back();
            freeEntries_.pop_back();
        } else {
            id = int(entries_.size());
            entries_.emplace_back();
        }
        Entry& e = entries_[std::size_t(id)];
        e = Entry{};
        e.actor = a;
        e.group = gIndex;
        e.order = order;
        a->broadPhase = this;
        a->broadPhaseEntries.push_back(id);
        place(e, id);
    }
}

void BroadPhase::place(Entry& e, int id) {
    Actor* a = e.actor;
    range(a->colX, a->colY, a->colX + a->cacheWidth, a->colY + a->cacheHeight, e.c0, e.r0, e.c1, e.r1);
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
    auto drop = [id](std::vector<int>& v) {
        auto it = std::find(v.begin(), v.end(), id);
        if (it != v.end()) {
            *it = v.back();
            v.pop_back();
        }
    };
    if (e.big) {
        drop(gi.big);
        return;
    }
    for (int r = e.r0; r <= e.r1; ++r)
        for (int c = e.c0; c <= e.c1; ++c) drop(gi.cells[std::size_t(r * cols_ + c)]);
}

void BroadPhase::moved(Actor* a) {
    for (int id : a->broadPhaseEntries) {
        Entry& e = entries_[std::size_t(id)];
        int c0, r0, c1, r1;
        range(a->colX, a->colY, a->colX + a->cacheWidth, a->colY + a->cacheHeight, c0, r0, c1, r1);
        if (c0 == e.c0 && r0 == e.r0 && c1 == e.c1 && r1 == e.r1) continue;
        unplace(e, id);
        place(e, id);
    }
}

void BroadPhase::remove(Actor* a) {
    for (int id : a->broadPhaseEntries) {
        Entry& e = entries_[std::size_t(id)];
        unplace(e, id);
        e.actor = nullptr;
        freeEntries_.push_back(id);
    }
    a->broadPhaseEntries.clear();
    a->broadPhase = nullptr;
}

void BroadPhase::query(actor::Group* g, double left, double top, double right, double bottom,
                       std::vector<Actor*>& out) {
    out.clear();
    if (!g) return;
    GroupIndex& gi = indexOf(g);
    if (++stamp_ == 0) {
        for (Entry& e : entries_) e.stamp = 0;
        stamp_ = 1;
    }
    hits_.clear();
    auto take = [this](int id) {
        Entry& e = entries_[std::size_t(id)];
        if (e.stamp == stamp_) return;
        e.stamp = stamp_;
        hits_.push_back(id);
    };
    for (int id : gi.big) take(id);
    int c0, r0, c1, r1;
    range(left, top, right, bottom, c0, r0, c1, r1);
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            for (int id : gi.cells[std::size_t(r * cols_ + c)]) take(id);
    std::sort(hits_.begin(), hits_.end(),
              [this](int a, int b) { return entries_[std::size_t(a)].order < entries_[std::size_t(b)].order; });
    for (int id : hits_) out.push_back(entries_[std::size_t(id)].actor);
}

}  // namespace tessark::models::collision
