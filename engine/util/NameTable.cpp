/*
 * Hands out ids that are positions in the deque of names.
 */
#include "engine/util/NameTable.h"

namespace engine {

int NameTable::Id(std::string_view name) {
    if (auto it = _ids.find(name); it != _ids.end()) return it->second;
    // The size before the append is the new name's index, so the first name gets 0.
    const int id = static_cast<int>(_names.size());
    _names.emplace_back(name);
    _ids.emplace(std::string(name), id);
    return id;
}

const std::string& NameTable::Name(int id) const {
    static const std::string kNone;
    if (id < 0 || id >= static_cast<int>(_names.size())) return kNone;
    return _names[static_cast<size_t>(id)];
}

}  // namespace engine
