#pragma once
#include <cstdint>
#include <vector>

#include "engine/models/collision/CellList.h"
#include "engine/models/collision/CoveringBox.h"

namespace tessark::models {
class Actor;
}
namespace tessark::models::actor {
class Group;
}

namespace tessark::models::collision {

// Uniform grid over the scene that narrows the members of a collision group to
// those whose boxes may overlap a query box. The groups stay the source of truth:
// a group is indexed whole on its first query, and from then on its addChild and
// removeChild report every change here, so the index always holds exactly the
// group's list. A query answers in the list's order, so the collision tests see
// what a walk of the whole list would have found. Boxes outside the scene fall
// into the edge cells. Steady state allocates nothing: cell lists keep their capacity.
class BroadPhase {
public:
    explicit BroadPhase(double sceneWidth = 0, double sceneHeight = 0, double cellSize = 64);
    ~BroadPhase() { clear(); }
    BroadPhase(const BroadPhase&) = delete;
    BroadPhase& operator=(const BroadPhase&) = delete;

    // Forgets every group and actor (scene clean-up).
    void clear();

    // A collision box as it is indexed.
    struct Box {
        double left = 0, top = 0, right = 0, bottom = 0;
        bool operator==(const Box&) const = default;
        // Whether the box touches [l, r] x [t, b] (inclusive): the collision tests' own test.
        bool touches(double l, double t, double r, double b) const {
            return r >= left && b >= top && right >= l && bottom >= t;
        }
    };
    // A member found by a query and the box it is indexed with.
    struct Member {
        Actor* actor = nullptr;
        Box box;
        bool touches(double l, double t, double r, double b) const { return box.touches(l, t, r, b); }
    };

    // Members of g whose boxes touch the box [left, right] x [top, bottom]
    // (inclusive), in g's list order, into out (emptied first).
    void query(actor::Group* g, double left, double top, double right, double bottom, std::vector<Member>& out);

    // The actor's collision box changed.
    void moved(Actor* a);
    // The actor leaves every group's index.
    void remove(Actor* a);

    // Told by an indexed group: the actor was appended to its list, or every
    // entry of the actor was taken out of it; the group is going away.
    void added(actor::Group& g, Actor* a);
    void removed(actor::Group& g, Actor* a);
    void forget(actor::Group& g);

    int cellsAcross() const { return cols_; }

private:
    // One cache line: a query reads it only for a member whose covering box touches.
    struct alignas(64) Entry {
        Actor* actor = nullptr;
        std::uint64_t order = 0;  // grows with each addition to the group: sorts as the list does
        // The box the entry was last placed with: the actor's collision box, which
        // changes only through moves that report here. Queries test it (after its
        // covering copy) before touching the actor, so a step reads only the members it may hit.
        Box box;
        // The cells it is listed in (the grid is at most 4096 cells across).
        std::int16_t c0 = 0, r0 = 0, c1 = -1, r1 = -1;
        int group = 0;
        bool big = false;
    };
    struct GroupIndex {
        actor::Group* group = nullptr;  // null: a free slot
        std::uint64_t nextOrder = 0;
        std::vector<CellList> cells;
        std::vector<int> big;
    };

    GroupIndex& indexOf(actor::Group* g);
    void addEntry(int slot, Actor* a);
    void dropEntry(int id);
    void place(Entry& e, int id);
    void unplace(Entry& e, int id);
    void range(double l, double t, double r, double b, int& c0, int& r0, int& c1, int& r1) const;
    static Box boxOf(const Actor* a);
    static CoveringBox coveringOf(const Box& b) { return CoveringBox::covering(b.left, b.top, b.right, b.bottom); }

    double cell_;
    double inverseCell_;
    int cols_;
    int rows_;
    std::vector<Entry> entries_;
    // Each entry's box in single precision, by entry id: four to a cache line, so the
    // members a query meets but does not touch cost a quarter of a line each, and the
    // whole array stays in the nearer caches when the entries no longer do.
    std::vector<CoveringBox> boxes_;
    std::vector<int> freeEntries_;
    std::vector<GroupIndex> groups_;
    std::vector<int> hits_;
};

}  // namespace tessark::models::collision
