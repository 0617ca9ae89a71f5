/*
 * Loads the stored id, or generates and saves a new one when its length is wrong.
 */
#include "engine/platform/DeviceIdentity.h"

#include "engine/platform/Prefs.h"

#include <fmt/format.h>

#include <random>

namespace engine {

std::string DeviceIdentity::UniqueIdentifier() {
    std::string id = Prefs::GetString(kPrefsKey);
    if (id.size() == 32) return id;
    std::random_device device;
    id.clear();
    // Padding each draw to eight digits guarantees the 32 characters tested above.
    for (int i = 0; i < 4; ++i) id += fmt::format("{:08x}", static_cast<uint32_t>(device()));
    Prefs::SetString(kPrefsKey, id);
    return id;
}

}  // namespace engine
