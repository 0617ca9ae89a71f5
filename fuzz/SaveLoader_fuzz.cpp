// The save loader against any file. Whatever its bytes, loading never crashes; a file that
// decodes and matches its integrity record loads; and the record it loads, saved again, loads
// back as the same record (the load-save-load round trip), the player record kept inside it
// included. The first byte picks the save type (odd: Unreadable), the rest is the file.

#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "engine/platform/Prefs.h"
#include "engine/util/Log.h"
#include "game/foundation/LocalSaveData.h"
#include "game/foundation/VxUtilities.h"
#include "game/foundation/ZarvoSettings.h"
#include "game/run/PlayerData.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>

namespace {

namespace fs = std::filesystem;
using game::ESaveTypes;
using game::VxUtilities;

constexpr const char* kKey = "VeltraData";

// A data folder of this process's own, in memory when the machine has /dev/shm: the target
// writes two files per input.
fs::path SetUp() {
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    const fs::path dir = base / ("zarvo-fuzz-save-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::Log::SetEnabled(false);
    engine::DataFolder::SetPath(dir);
    engine::Prefs::Open(dir / "prefs.json");
    game::ZarvoSettings::SetInstance(game::ZarvoSettings::FromJson("{}"));
    return dir;
}

void Check(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fs::path dir = SetUp();
    if (size == 0) return 0;
    const ESaveTypes type = (data[0] & 1) != 0 ? ESaveTypes::Unreadable : ESaveTypes::Readable;
    const std::span<const uint8_t> file(data + 1, size - 1);
    VxUtilities::SetDataSaveType(type);

    const fs::path path = VxUtilities::SavePath() / (std::string(kKey) + ".veltra");
    fs::create_directories(path.parent_path());
    // A new file, as an earlier version wrote it: no attribute, the record in the preferences.
    fs::remove(path);
    fs::remove(fs::path(path.string() + ".bak"));
    Check(engine::Files::WriteBytes(path, file).ok);
    engine::Prefs::DeleteAll();
    const auto record = VxUtilities::IntegrityRecordOf(file, type);
    if (record) engine::Prefs::SetString(std::string(kKey) + "MD5", *record);

    const auto text = VxUtilities::LoadJsonData(kKey);
    Check(text.has_value() == record.has_value());
    if (!text) return 0;
    const auto first = game::LocalSaveData::FromJson(*text);
    if (!first) return 0;

    VxUtilities::SaveJson(first->ToJson(), kKey);
    const auto again = VxUtilities::LoadJsonData(kKey);
    Check(again.has_value());
    const auto second = game::LocalSaveData::FromJson(*again);
    Check(second.has_value() && *second == *first);

    if (const std::string* player = first->GetAdditionalData("PlayerData")) {
        game::PlayerData read;
        if (game::FromJsonText(*player, read)) {
            game::PlayerData back;
            Check(game::FromJsonText(game::ToJsonText(read), back) && back == read);
        }
    }
    return 0;
}
