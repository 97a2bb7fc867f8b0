#include "platform/FingerTable.h"

#include <algorithm>

namespace platform {

FingerTable::Finger* FingerTable::find(const Key& key) {
    auto it = fingers_.find(key);
    return it == fingers_.end() ? nullptr : &it->second;
}

FingerTable::Finger& FingerTable::land(const Key& key, double x, double y, bool watched) {
    int number = next_;
    if (!freeNumbers_.empty()) {
        number = freeNumbers_.top();
        freeNumbers_.pop();
    } else {
        ++next_;
    }
    if (watched) watched_.push_back(key);
    Finger& f = fingers_[key];
    f = Finger{number, x, y};
    return f;
}

void FingerTable::lift(const Key& key) {
    auto it = fingers_.find(key);
    if (it == fingers_.end()) return;
    int number = it->second.touchPointID;
    fingers_.erase(it);
    // Watched fingers are as few as the screens take at once.
    auto w = std::find(watched_.begin(), watched_.end(), key);
    if (w != watched_.end()) watched_.erase(w);
    if (fingers_.empty()) {
        // All numbers are free: start again from 0 rather than keep the heap.
        freeNumbers_ = {};
        next_ = 0;
    } else {
        freeNumbers_.push(number);
    }
}

void FingerTable::forgetLost(const std::function<bool(const Key&)>& stillDown,
                             const std::function<void(const Finger&)>& lost) {
    for (size_t i = 0; i < watched_.size();) {
        Key key = watched_[i];
        if (stillDown(key)) {
            ++i;
            continue;
        }
        Finger gone = fingers_.at(key);
        lift(key);  // takes it out of watched_ as well
        lost(gone);
    }
}

void FingerTable::clear() {
    fingers_.clear();
    freeNumbers_ = {};
    next_ = 0;
    watched_.clear();
}

}  // namespace platform
