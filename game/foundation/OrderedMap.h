#pragma once
// A map of texts to texts that keeps its keys in the order they were first put in: the order a
// JSON object of the save file had, so that reading a record and writing it back changes
// nothing. Replacing a value keeps the key's place. Lookups are linear, which suits the handful
// of entries these maps hold.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

class StringMap {
public:
    using Entry = std::pair<std::string, std::string>;

    // The value under `key`, or null.
    const std::string* Find(std::string_view key) const {
        for (const Entry& e : entries_) {
            if (e.first == key) return &e.second;
        }
        return nullptr;
    }
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }

    void Set(std::string_view key, std::string value) {
        for (Entry& e : entries_) {
            if (e.first == key) {
                e.second = std::move(value);
                return;
            }
        }
        entries_.emplace_back(std::string(key), std::move(value));
    }
    bool Erase(std::string_view key) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->first == key) {
                entries_.erase(it);
                return true;
            }
        }
        return false;
    }
    void Clear() { entries_.clear(); }

    bool Empty() const { return entries_.empty(); }
    size_t Size() const { return entries_.size(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    bool operator==(const StringMap&) const = default;

private:
    std::vector<Entry> entries_;
};

}  // namespace game
