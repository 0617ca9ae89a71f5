#include "engine/util/NameTable.h"

namespace engine {

int NameTable::Id(std::string_view name) {
    if (auto it = ids_.find(name); it != ids_.end()) return it->second;
    const int id = static_cast<int>(names_.size());
    names_.emplace_back(name);
    ids_.emplace(std::string(name), id);
    return id;
}

const std::string& NameTable::Name(int id) const {
    static const std::string kNone;
    if (id < 0 || id >= static_cast<int>(names_.size())) return kNone;
    return names_[static_cast<size_t>(id)];
}

}  // namespace engine
