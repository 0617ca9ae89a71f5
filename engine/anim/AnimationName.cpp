/*
 * Forwards both lookups to one table shared by the whole process.
 */
#include "engine/anim/AnimationName.h"

#include "engine/util/NameTable.h"

namespace engine {

namespace {
NameTable& Names() {
    // Built on first use, so static constants elsewhere can intern names during start-up.
    static NameTable table;
    return table;
}
}  // namespace

int AnimationName::Id(std::string_view name) { return Names().Id(name); }

const std::string& AnimationName::Name(int id) { return Names().Name(id); }

}  // namespace engine
