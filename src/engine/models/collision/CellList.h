#pragma once
#include <algorithm>
#include <cstddef>

#include "runtime/SpillList.h"

namespace tessark::models::collision {

// The entry ids listed in one cell of the broad phase's grid, in no particular
// order. A cell nearly always holds a few: they sit in the cell itself, so a query
// reads the cell and goes straight to the entries instead of first following a
// pointer to a list elsewhere in the heap.
class CellList {
public:
    bool empty() const noexcept { return ids_.empty(); }
    std::size_t size() const noexcept { return ids_.size(); }
    const int* begin() const noexcept { return ids_.begin(); }
    const int* end() const noexcept { return ids_.end(); }

    void push_back(int id) { ids_.push_back(id); }
    // Takes out one copy of id, the last id taking its place; false when it is not listed.
    bool removeSwap(int id) {
        int* it = std::find(ids_.begin(), ids_.end(), id);
        if (it == ids_.end()) return false;
        *it = ids_[ids_.size() - 1];
        ids_.pop_back();
        return true;
    }

private:
    runtime::SpillList<int, 4> ids_;
};

}  // namespace tessark::models::collision
