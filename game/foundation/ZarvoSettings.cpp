/*
 * Reads the settings JSON into one process-wide object that Instance() hands out, loading the
 * shipped resource on first use. The Read helpers overwrite a field only when its value has the
 * right kind, so a default survives bad input. FromJson resolves the two end points last, once
 * ContentUrl is known. SetInstance, Reload, UseContentUrl and UseSkipTutorial each put a new
 * object in the slot, so a reference taken from Instance() must not be kept across them.
 */
#include "game/foundation/ZarvoSettings.h"

#include "engine/platform/Resources.h"
#include "engine/util/Log.h"
#include "game/foundation/BaseConstants.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace game {

namespace {

using nlohmann::json;
using engine::Log;

// A function-local static is built at the first call, so the slot exists whenever the settings are
// first asked for.
std::unique_ptr<ZarvoSettings>& Slot() {
    static std::unique_ptr<ZarvoSettings> settings;
    return settings;
}

void WrongKind(std::string_view field) { Log::Warning("Settings: ignoring {} (wrong kind of value)", field); }

// A missing field is silent and a wrong kind is logged; both leave `out` as it was.
void ReadBool(const json& j, const char* field, bool& out) {
    const auto it = j.find(field);
    if (it == j.end()) return;
    if (it->is_boolean()) out = it->get<bool>();
    else WrongKind(field);
}

void ReadString(const json& j, const char* field, std::string& out) {
    const auto it = j.find(field);
    if (it == j.end()) return;
    if (it->is_string()) out = it->get<std::string>();
    else WrongKind(field);
}

// Enumerations are written by name; their numbers are accepted too.
template <typename E>
void ReadEnum(const json& j, const char* field, std::initializer_list<std::pair<const char*, E>> names, E& out) {
    const auto it = j.find(field);
    if (it == j.end()) return;
    for (const auto& [name, value] : names) {
        // Names must match exactly, case included. A number must be written as an integer, so 1.0
        // falls through to the warning.
        if ((it->is_string() && it->get<std::string>() == name) ||
            (it->is_number_integer() && it->get<int>() == static_cast<int>(value))) {
            out = value;
            return;
        }
    }
    WrongKind(field);
}

// Zero and negative numbers count as the wrong kind: they are logged and the default stays.
void ReadNumber(const json& j, const char* field, double& out) {
    const auto it = j.find(field);
    if (it == j.end()) return;
    if (it->is_number() && it->get<double>() > 0) out = it->get<double>();
    else WrongKind(field);
}

// A file of the content server, or of the bundled content, when the value is not a URL.
std::string ResolveEndPoint(const std::string& value, const std::string& contentUrl) {
    // An empty value stays empty. Otherwise exactly one slash joins the parts: "host/c" and
    // "host/c/" both turn "config/version.json" into "host/c/config/version.json".
    if (value.empty() || value.find("://") != std::string::npos) return value;
    if (contentUrl.empty()) return engine::Resources::ContentUrl(value);
    return contentUrl.back() == '/' ? contentUrl + value : contentUrl + "/" + value;
}

ZarvoSettings LoadShipped() {
    const auto text = engine::Resources::LoadText(BaseConstants::RelativeSettingsPath);
    if (!text) {
        Log::Warning("Settings not found, using the defaults");
        // Going through FromJson, rather than a plain ZarvoSettings, gives the end points their
        // bundled defaults and resolves them.
        return ZarvoSettings::FromJson("{}");
    }
    return ZarvoSettings::FromJson(*text);
}

}  // namespace

const BaseSettings& BaseSettings::Instance() { return ZarvoSettings::Instance(); }

const ZarvoSettings& ZarvoSettings::Instance() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<ZarvoSettings>(LoadShipped());
    return *slot;
}

void ZarvoSettings::SetInstance(const ZarvoSettings& settings) { Slot() = std::make_unique<ZarvoSettings>(settings); }

void ZarvoSettings::Reload() { Slot() = std::make_unique<ZarvoSettings>(LoadShipped()); }

// Patches the JSON, not the finished settings, because FromJson resolves the end points against
// ContentUrl. It starts from the shipped text, so a change made earlier by SetInstance or
// UseSkipTutorial is lost; call those afterwards.
void ZarvoSettings::UseContentUrl(const std::string& url) {
    const auto text = engine::Resources::LoadText(BaseConstants::RelativeSettingsPath);
    json j = text ? json::parse(*text, nullptr, false) : json::object();
    if (!j.is_object()) j = json::object();
    j["ContentUrl"] = url;
    Slot() = std::make_unique<ZarvoSettings>(FromJson(j.dump()));
}

void ZarvoSettings::UseSkipTutorial() {
    ZarvoSettings settings = Instance();
    settings.SkipTutorial = true;
    SetInstance(settings);
}

ZarvoSettings ZarvoSettings::FromJson(std::string_view text) {
    ZarvoSettings s;
    // Without a configured server the game plays from its bundled content.
    s.EndPoints.VersionEndPoint = "config/version.json";
    s.EndPoints.ConfigEndPoint = "config/main_config.json";
    // With exceptions off, bad JSON gives a discarded value, which is not an object and so takes
    // the warning branch.
    const json j = json::parse(text, nullptr, false);
    if (!j.is_object()) {
        Log::Warning("Settings unreadable, using the defaults");
    } else {
        if (const auto it = j.find("EndPoints"); it != j.end()) {
            if (it->is_object()) {
                ReadString(*it, "VersionEndPoint", s.EndPoints.VersionEndPoint);
                ReadString(*it, "ConfigEndPoint", s.EndPoints.ConfigEndPoint);
            } else {
                WrongKind("EndPoints");
            }
        }
        ReadEnum(j, "FileNameSaveType", {{"GUID", FileNameType::GUID}, {"FileName", FileNameType::FileName}},
                 s.FileNameSaveType);
        ReadEnum(j, "DataSaveType", {{"Readable", ESaveTypes::Readable}, {"Unreadable", ESaveTypes::Unreadable}},
                 s.DataSaveType);
        ReadBool(j, "IsPremiumUser", s.IsPremiumUser);
        ReadBool(j, "IsDebugBuild", s.IsDebugBuild);
        ReadBool(j, "ForceAds", s.ForceAds);
        ReadBool(j, "EnableLogs", s.EnableLogs);
        ReadString(j, "ReachabilityCheckUrl", s.ReachabilityCheckUrl);
        ReadBool(j, "DebugNoDeath", s.DebugNoDeath);
        ReadBool(j, "SkipTutorial", s.SkipTutorial);
        ReadString(j, "ContentUrl", s.ContentUrl);
        ReadString(j, "ContentOrigin", s.ContentOrigin);
        // ReadNumber works on doubles. Starting from the default means a missing or refused field
        // keeps it.
        double maxBytes = static_cast<double>(s.MaxDownloadBytes);
        ReadNumber(j, "MaxDownloadBytes", maxBytes);
        s.MaxDownloadBytes = static_cast<uint64_t>(maxBytes);
        ReadNumber(j, "DownloadTimeoutSeconds", s.DownloadTimeoutSeconds);
        if (const auto it = j.find("PlatformServices"); it != j.end()) {
            if (it->is_object()) {
                ReadString(*it, "AdsAppKey", s.AdsAppKey);
                ReadString(*it, "LocalAds", s.LocalAds);
                ReadString(*it, "LocalSignIn", s.LocalSignIn);
                if (const auto bytes = it->find("AnalyticsMaxBytes"); bytes != it->end()) {
                    // Read as an integer, not through ReadNumber, so 1.5 is refused as well as 0,
                    // and the default of 1048576 stays.
                    if (bytes->is_number_integer() && bytes->get<int64_t>() > 0) s.AnalyticsMaxBytes = bytes->get<int64_t>();
                    else WrongKind("AnalyticsMaxBytes");
                }
            } else {
                WrongKind("PlatformServices");
            }
        }
    }
    // Done for unreadable text too, so the bundled defaults are always resolved.
    s.EndPoints.VersionEndPoint = ResolveEndPoint(s.EndPoints.VersionEndPoint, s.ContentUrl);
    s.EndPoints.ConfigEndPoint = ResolveEndPoint(s.EndPoints.ConfigEndPoint, s.ContentUrl);
    return s;
}

}  // namespace game
