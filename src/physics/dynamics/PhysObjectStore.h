#pragma once
#include <memory>
#include <vector>

namespace physics::dynamics {

// Owns the world's objects of one kind. A released object stays alive (and
// readable) until flush, so a walk that reads a destroyed object's links
// right after destroying it stays safe. T keeps its slot in m_storeIndex.
template <class T>
class PhysObjectStore {
public:
    T* add(std::unique_ptr<T> object) {
        object->m_storeIndex = static_cast<int>(live_.size());
        live_.push_back(std::move(object));
        return live_.back().get();
    }
    void release(T* object) {
        const int index = object->m_storeIndex;
        if (index < 0 || index >= static_cast<int>(live_.size()) || live_[index].get() != object) return;
        std::swap(live_[index], live_.back());
        live_[index]->m_storeIndex = index;
        released_.push_back(std::move(live_.back()));
        live_.pop_back();
        object->m_storeIndex = -1;
    }
    void flush() { released_.clear(); }

private:
    std::vector<std::unique_ptr<T>> live_;
    std::vector<std::unique_ptr<T>> released_;
};

}  // namespace physics::dynamics
