#include "engine/render/MaterialProperty.h"

#include <functional>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct Table {
    std::unordered_map<std::string, int, StringHash, std::equal_to<>> ids;
    std::vector<std::string> names;

    Table() {
        // Same order as the constants in MaterialProperty.h.
        for (const char* name : {"_BaseColor", "_BaseMap", "_Alpha", "_AutoBlink", "_EmissionColor", "_Smoothness",
                                 "_Tiling", "_WorldUV"}) {
            Add(name);
        }
    }
    int Add(std::string_view name) {
        const int id = static_cast<int>(names.size());
        names.emplace_back(name);
        ids.emplace(std::string(name), id);
        return id;
    }
};

Table& State() {
    static Table table;
    return table;
}

}  // namespace

int MaterialProperty::Id(std::string_view name) {
    Table& t = State();
    if (auto it = t.ids.find(name); it != t.ids.end()) return it->second;
    return t.Add(name);
}

const std::string& MaterialProperty::Name(int id) {
    static const std::string kNone;
    const Table& t = State();
    if (id < 0 || id >= static_cast<int>(t.names.size())) return kNone;
    return t.names[static_cast<size_t>(id)];
}

}  // namespace engine
