#pragma once
// Interns names to small integer ids: each distinct name gets the next id, once, so per-frame
// code compares and indexes ints instead of strings. Looking a name up again returns its id;
// names keep their address for as long as the table lives. Main thread only.

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class NameTable {
public:
    int Id(std::string_view name);
    // The name of `id`; empty for an id never handed out.
    const std::string& Name(int id) const;
    int Count() const { return static_cast<int>(_names.size()); }

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, int, Hash, std::equal_to<>> _ids;
    std::deque<std::string> _names;  // a deque keeps every name at its address
};

}  // namespace engine
