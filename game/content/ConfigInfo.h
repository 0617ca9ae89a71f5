#pragma once
// The version file of the remote configuration: its version number, compared for exact
// equality with the one stored on the device, and a digest text carried along unused.

#include <nlohmann/json.hpp>

#include <string>

namespace game {

struct ConfigInfo {
    float Ver = 0.0f;
    std::string MD5 = "0";
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ConfigInfo, Ver, MD5)

// Only supplies the configuration name "AppConfigData": reading it reads the main configuration
// file itself.
struct AppConfigData {};

inline void to_json(nlohmann::json& j, const AppConfigData&) { j = nlohmann::json::object(); }
inline void from_json(const nlohmann::json&, AppConfigData&) {}

}  // namespace game
