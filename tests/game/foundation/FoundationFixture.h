#pragma once
// The engine fixture with the foundation's process-wide state put back to a fresh run: default
// settings, Readable saves, no save-step hook, no download cache.

#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "engine/platform/Prefs.h"
#include "game/foundation/LocalDataManager.h"
#include "game/foundation/VxUtilities.h"
#include "game/foundation/ZarvoSettings.h"
#include "tests/support/DiskSnapshot.h"
#include "tests/support/EngineFixture.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace foundation_test {

namespace fs = std::filesystem;

// Bundled content, as shipped: the reachability verifier needs no network.
inline constexpr const char* kSettings = R"({"EndPoints": {
    "VersionEndPoint": "file:///bundled/config/version.json",
    "ConfigEndPoint": "file:///bundled/config/main_config.json"}})";

class FoundationFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        game::ZarvoSettings::SetInstance(game::ZarvoSettings::FromJson(kSettings));
        game::VxUtilities::SetDataSaveType(game::ESaveTypes::Readable);
        game::VxUtilities::SetSaveStepHook({});
        game::VxUtilities::SetRecordsInAttributes(true);
        game::LocalDataManager::SetFileCacheLookup(nullptr);
        EngineFixture::SetUp();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        game::VxUtilities::SetSaveStepHook({});
        game::VxUtilities::SetRecordsInAttributes(true);
        game::ZarvoSettings::Reload();
    }

    // Where the integrity record is kept: true, the file's attribute; false, the preference
    // store (as on a file system without extended attributes). Tests of both run each.
    static constexpr bool kRecordPlaces[] = {true, false};
    static const char* PlaceName(bool inAttributes) { return inAttributes ? "record in the file" : "record in the preferences"; }

    fs::path SaveFile() const { return game::VxUtilities::SavePath() / "VeltraData.veltra"; }

    static std::vector<uint8_t> ReadAll(const fs::path& p) {
        auto r = engine::Files::ReadBytes(p);
        return r.value;
    }
    static std::string ReadText(const fs::path& p) {
        auto r = engine::Files::ReadText(p);
        return r.value;
    }
    static void Write(const fs::path& p, std::string_view text) {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    static void Write(const fs::path& p, const std::vector<uint8_t>& bytes) {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    }
};

inline std::vector<uint8_t> FromHex(std::string_view hex) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

inline std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

}  // namespace foundation_test
