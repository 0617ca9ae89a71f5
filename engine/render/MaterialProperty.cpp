/*
 * Both lookups share one name table, built on first use with the built-in names already in it.
 */
#include "engine/render/MaterialProperty.h"

#include "engine/util/NameTable.h"

namespace engine {

namespace {
NameTable& Names() {
    static NameTable table = [] {
        NameTable t;
        // Same order as the constants in MaterialProperty.h.
        for (const char* name : {"_BaseColor", "_BaseMap", "_Alpha", "_AutoBlink", "_EmissionColor", "_Smoothness",
                                 "_Tiling", "_WorldUV"}) {
            // Ids follow call order, so inserting or moving a name would break the match with the
            // constants.
            t.Id(name);
        }
        return t;
    }();
    return table;
}
}  // namespace

int MaterialProperty::Id(std::string_view name) { return Names().Id(name); }

const std::string& MaterialProperty::Name(int id) { return Names().Name(id); }

}  // namespace engine
