// The preference store against any file. Whatever its bytes, opening never crashes, and what
// the store holds after reading them, written and read again, is the same: every key, with the
// same kind and the same value (the load-save-load round trip).

#include "engine/platform/Files.h"
#include "engine/platform/Prefs.h"
#include "engine/util/Log.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <span>
#include <string>

namespace {

namespace fs = std::filesystem;

fs::path SetUp() {
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    const fs::path dir = base / ("zarvo-fuzz-prefs-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::Log::SetEnabled(false);
    return dir;
}

void Check(bool holds) {
    if (!holds) std::abort();
}

bool SameFloat(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fs::path dir = SetUp();
    const fs::path path = dir / "prefs.json";
    for (const char* suffix : {"", ".bak", ".corrupt"}) {
        std::error_code ec;
        fs::remove_all(path.string() + suffix, ec);
    }
    Check(engine::Files::WriteBytes(path, std::span<const uint8_t>(data, size)).ok);

    engine::PrefsStore first(path);
    engine::FileBatch batch;
    Check(first.SaveWith(batch).ok);
    const engine::PrefsStore second(path);

    Check(first.Keys() == second.Keys());
    constexpr int kNoInt = std::numeric_limits<int>::min();
    const float noFloat = std::numeric_limits<float>::quiet_NaN();
    for (const std::string& key : first.Keys()) {
        Check(first.GetString(key, "\x01") == second.GetString(key, "\x01"));
        Check(first.GetInt(key, kNoInt) == second.GetInt(key, kNoInt));
        Check(SameFloat(first.GetFloat(key, noFloat), second.GetFloat(key, noFloat)));
    }
    return 0;
}
