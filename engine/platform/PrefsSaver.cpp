/*
 * Both hooks test the dirty flag first, so unchanged frames skip saving.
 */
#include "engine/platform/PrefsSaver.h"

#include "engine/platform/Prefs.h"

namespace engine {

void PrefsSaver::OnEndFrame() {
    if (Prefs::IsDirty()) Prefs::Save();
}

void PrefsSaver::OnShutdown() {
    if (Prefs::IsDirty()) Prefs::Save();
}

}  // namespace engine
