#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace tessark::models::collision {

// The entry ids listed in one cell of the broad phase's grid, in no particular
// order. A cell nearly always holds a few: they sit in the cell itself, so a query
// reads the cell and goes straight to the entries instead of first following a
// pointer to a list elsewhere in the heap. More spill into a list of their own,
// which is kept (with its capacity) when the cell empties again.
class CellList {
public:
    static constexpr std::size_t kInline = 4;

    bool empty() const noexcept { return size_ == 0; }
    std::size_t size() const noexcept { return size_; }
    const int* begin() const noexcept { return spilled_ ? more_->data() : inline_; }
    const int* end() const noexcept { return begin() + size_; }

    void push_back(int id) {
        if (!spilled_ && size_ < kInline) {
            inline_[size_++] = id;
            return;
        }
        if (!spilled_) {
            if (!more_) more_ = std::make_unique<std::vector<int>>();
            more_->assign(inline_, inline_ + size_);
            spilled_ = true;
        }
        more_->push_back(id);
        ++size_;
    }
    // Takes out one copy of id, the last id taking its place; false when it is not listed.
    bool removeSwap(int id) {
        int* first = spilled_ ? more_->data() : inline_;
        int* last = first + size_;
        int* it = std::find(first, last, id);
        if (it == last) return false;
        *it = *(last - 1);
        --size_;
        if (spilled_) {
            more_->pop_back();
            if (size_ <= kInline) {
                std::copy(more_->begin(), more_->end(), inline_);
                more_->clear();
                spilled_ = false;
            }
        }
        return true;
    }

private:
    std::uint32_t size_ = 0;
    bool spilled_ = false;  // every id is in more_
    int inline_[kInline] = {};
    std::unique_ptr<std::vector<int>> more_;
};

}  // namespace tessark::models::collision
