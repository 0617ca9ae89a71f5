#pragma once
// A map from the values of an enumeration to values that keeps its keys in the order they were
// first put in. The player record's consumable and power-up maps need that order: a new record
// lists its entries in a fixed order, the store and the offers walk them in it, and reading a
// saved record over the defaults replaces values in place and appends only keys that are new.
// Lookups are linear, which suits the handful of entries an enumeration has.

#include <utility>
#include <algorithm>
#include <vector>

namespace game {

template <typename E, typename V>
class EnumMap {
public:
    using Entry = std::pair<E, V>;

    EnumMap() = default;
    EnumMap(std::initializer_list<Entry> entries) {
        for (const Entry& e : entries) Set(e.first, e.second);
    }

    // The value under `key`, or null.
    V* Find(E key) {
        for (Entry& e : entries_) {
            if (e.first == key) return &e.second;
        }
        return nullptr;
    }
    const V* Find(E key) const { return const_cast<EnumMap*>(this)->Find(key); }
    bool Contains(E key) const { return Find(key) != nullptr; }

    // The value under `key`; a missing key is appended with a default value first.
    V& operator[](E key) {
        if (V* v = Find(key)) return *v;
        return entries_.emplace_back(key, V{}).second;
    }
    // The value under `key`, or `fallback` when there is none.
    V Get(E key, V fallback = V{}) const {
        const V* v = Find(key);
        return v ? *v : fallback;
    }
    // Replaces the value of a present key in its place, or appends the key.
    void Set(E key, V value) { (*this)[key] = std::move(value); }

    // Removes the key when present; the other entries keep their order.
    void Erase(E key) {
        std::erase_if(entries_, [key](const Entry& e) { return e.first == key; });
    }
    void Clear() { entries_.clear(); }

    bool Empty() const { return entries_.empty(); }
    size_t Size() const { return entries_.size(); }
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    bool operator==(const EnumMap&) const = default;

private:
    std::vector<Entry> entries_;
};

}  // namespace game
