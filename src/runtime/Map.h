#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/OrderedMap.h"
#include "runtime/Value.h"

namespace runtime {

// A shared, insertion-ordered map of values (held through MapRef). Its key kind
// says how it serializes: string keys, 32-bit int keys, or keys of any kind
// compared by identity (strings by content, references by address).
class Map {
public:
    enum class KeyKind : std::uint8_t { String, Int, Object };
    using Table = OrderedMap<Value, Value, ValueKeyHash, ValueKeyEq>;

    explicit Map(KeyKind kind = KeyKind::String) : keyKind_(kind) {}
    static MapRef make(KeyKind kind = KeyKind::String) { return std::make_shared<Map>(kind); }
    static MapRef makeStringMap() { return make(KeyKind::String); }
    static MapRef makeIntMap() { return make(KeyKind::Int); }
    static MapRef makeObjectMap() { return make(KeyKind::Object); }

    KeyKind keyKind() const noexcept { return keyKind_; }
    int count() const noexcept { return int(table_.size()); }
    bool empty() const noexcept { return table_.empty(); }

    // The value under the key, or null.
    Value get(const Value& key) const {
        const Value* v = table_.find(key);
        return v ? *v : Value();
    }
    const Value* find(const Value& key) const { return table_.find(key); }
    bool exists(const Value& key) const { return table_.contains(key); }
    void set(const Value& key, Value value) { table_.set(key, std::move(value)); }
    bool remove(const Value& key) { return table_.remove(key); }
    void clear() { table_.clear(); }
    std::vector<Value> keys() const { return table_.keys(); }
    std::vector<Value> values() const { return table_.values(); }

    // Entries in insertion order: for (auto& [key, value] : *map).
    auto begin() { return table_.begin(); }
    auto end() { return table_.end(); }
    auto begin() const { return table_.begin(); }
    auto end() const { return table_.end(); }
    Table& table() noexcept { return table_; }
    const Table& table() const noexcept { return table_; }

private:
    KeyKind keyKind_;
    Table table_;
};

}  // namespace runtime
