#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/Value.h"

namespace runtime {

// A shared, growable list of values (held through ArrayRef; copies of the
// reference are the same list). Reads out of range give null; writes past the
// end grow the list with nulls.
class Array {
public:
    Array() = default;
    explicit Array(std::vector<Value> items) : items_(std::move(items)) {}
    static ArrayRef make(std::vector<Value> items = {}) { return std::make_shared<Array>(std::move(items)); }

    int length() const noexcept { return int(items_.size()); }
    bool empty() const noexcept { return items_.empty(); }

    Value get(int i) const { return i >= 0 && i < length() ? items_[std::size_t(i)] : Value(); }
    void set(int i, Value v);  // negative index: ignored
    void push(Value v) { items_.push_back(std::move(v)); }
    Value pop();
    void insert(int i, Value v);  // clamps i to [0, length]
    Value removeAt(int i);        // null when out of range
    // Removes the first element equal to v (dynamic equality); true when one was removed.
    bool remove(const Value& v);
    // First index whose element equals v (dynamic equality), or -1.
    int indexOf(const Value& v) const;
    bool contains(const Value& v) const { return indexOf(v) >= 0; }
    void clear() { items_.clear(); }
    ArrayRef copy() const { return make(items_); }

    std::vector<Value>& items() noexcept { return items_; }
    const std::vector<Value>& items() const noexcept { return items_; }
    auto begin() noexcept { return items_.begin(); }
    auto end() noexcept { return items_.end(); }
    auto begin() const noexcept { return items_.begin(); }
    auto end() const noexcept { return items_.end(); }

private:
    std::vector<Value> items_;
};

}  // namespace runtime
