#include "engine/anim/AnimationName.h"

#include <deque>
#include <functional>
#include <unordered_map>

namespace engine {

namespace {

struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct Table {
    std::unordered_map<std::string, int, StringHash, std::equal_to<>> ids;
    // A deque keeps every name at its address, so views handed out stay valid.
    std::deque<std::string> names;
};

Table& State() {
    static Table table;
    return table;
}

}  // namespace

int AnimationName::Id(std::string_view name) {
    Table& t = State();
    if (auto it = t.ids.find(name); it != t.ids.end()) return it->second;
    const int id = static_cast<int>(t.names.size());
    t.names.emplace_back(name);
    t.ids.emplace(std::string(name), id);
    return id;
}

const std::string& AnimationName::Name(int id) {
    static const std::string kNone;
    const Table& t = State();
    if (id < 0 || id >= static_cast<int>(t.names.size())) return kNone;
    return t.names[static_cast<size_t>(id)];
}

}  // namespace engine
