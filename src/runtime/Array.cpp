/*
 * The list operations whose bounds rules take more than one line: writes past the end grow the
 * list, and searches compare elements with the values' own equality.
 */
#include "runtime/Array.h"

#include <algorithm>

namespace runtime {

void Array::set(int i, Value v) {
    if (i < 0) return;
    // Writing at index 5 of a 2-element list resizes it to 6, so slots 2 to 4 become default
    // (null) values.
    if (std::size_t(i) >= items_.size()) items_.resize(std::size_t(i) + 1);
    items_[std::size_t(i)] = std::move(v);
}

Value Array::pop() {
    if (items_.empty()) return Value();
    Value v = std::move(items_.back());
    items_.pop_back();
    return v;
}

void Array::insert(int i, Value v) {
    // Positions out of range land at an end: -3 inserts at the front, length + 7 appends.
    i = std::clamp(i, 0, length());
    items_.insert(items_.begin() + i, std::move(v));
}

Value Array::removeAt(int i) {
    if (i < 0 || i >= length()) return Value();
    Value v = std::move(items_[std::size_t(i)]);
    items_.erase(items_.begin() + i);
    return v;
}

int Array::indexOf(const Value& v) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i] == v) return int(i);
    return -1;
}

bool Array::remove(const Value& v) {
    int i = indexOf(v);
    if (i < 0) return false;
    items_.erase(items_.begin() + i);
    return true;
}

}  // namespace runtime
