#pragma once
// A map that keeps its keys in the order they were first put in. Replacing a value keeps the
// key's place; a key that is new is appended. Lookups are linear, which suits the handful of
// entries these maps hold.
//
// Two kinds are used: texts to texts (StringMap), in the order a JSON object of the save file
// had, so that reading a record and writing it back changes nothing; and the values of an
// enumeration to values (EnumMap), for the player record's consumable and power-up maps, where a
// new record lists its entries in a fixed order, the store and the offers walk them in it, and
// reading a saved record over the defaults replaces values in place and appends only new keys.
//
// `Lookup` is the type keys are looked up by (std::string_view for text keys, so a lookup makes
// no string).

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

template <typename K, typename V, typename Lookup = K>
class OrderedMap {
public:
    using Entry = std::pair<K, V>;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<Entry> entries) {
        for (const Entry& e : entries) Set(e.first, e.second);
    }

    // The value under `key`, or null.
    V* Find(Lookup key) {
        for (Entry& e : _entries) {
            if (e.first == key) return &e.second;
        }
        return nullptr;
    }
    const V* Find(Lookup key) const { return const_cast<OrderedMap*>(this)->Find(key); }
    bool Contains(Lookup key) const { return Find(key) != nullptr; }

    // The value under `key`; a missing key is appended with a default value first.
    V& operator[](Lookup key) {
        if (V* v = Find(key)) return *v;
        return _entries.emplace_back(K(key), V{}).second;
    }
    // The value under `key`, or `fallback` when there is none.
    V Get(Lookup key, V fallback = V{}) const {
        const V* v = Find(key);
        return v ? *v : fallback;
    }
    // Replaces the value of a present key in its place, or appends the key.
    void Set(Lookup key, V value) { (*this)[key] = std::move(value); }
    // Removes the key; false when it was not there.
    bool Erase(Lookup key) {
        for (auto it = _entries.begin(); it != _entries.end(); ++it) {
            if (it->first == key) {
                _entries.erase(it);
                return true;
            }
        }
        return false;
    }
    void Clear() { _entries.clear(); }

    bool Empty() const { return _entries.empty(); }
    size_t Size() const { return _entries.size(); }
    auto begin() { return _entries.begin(); }
    auto end() { return _entries.end(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

    bool operator==(const OrderedMap&) const = default;

private:
    std::vector<Entry> _entries;
};

using StringMap = OrderedMap<std::string, std::string, std::string_view>;

template <typename E, typename V>
using EnumMap = OrderedMap<E, V>;

}  // namespace game
