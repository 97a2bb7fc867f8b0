#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace tessark::models::collision {

// The ids of an actor's entries in the broad phase, one per indexed group the
// actor is in. Nearly always there is one: it is kept inline, so a move reads no
// memory of its own for it. More than one live in a list of their own.
class EntryIds {
public:
    bool empty() const noexcept { return size_ == 0; }
    std::size_t size() const noexcept { return size_; }
    const int* begin() const noexcept { return size_ > 1 ? more_->data() : &one_; }
    const int* end() const noexcept { return begin() + size_; }

    void push_back(int id) {
        if (size_ == 1) {
            if (!more_) more_ = std::make_unique<std::vector<int>>();
            more_->assign(1, one_);
        }
        if (size_ == 0)
            one_ = id;
        else
            more_->push_back(id);
        ++size_;
    }
    // Takes out every id for which drop(id) is true; the others keep their order.
    template <class Pred>
    void eraseIf(Pred drop) {
        if (size_ <= 1) {
            if (size_ == 1 && drop(one_)) size_ = 0;
            return;
        }
        std::erase_if(*more_, drop);
        size_ = std::uint32_t(more_->size());
        if (size_ == 1) one_ = more_->front();
    }
    void clear() noexcept {
        size_ = 0;
        if (more_) more_->clear();
    }

private:
    int one_ = -1;
    std::uint32_t size_ = 0;
    std::unique_ptr<std::vector<int>> more_;  // every id, once there are two or more
};

}  // namespace tessark::models::collision
