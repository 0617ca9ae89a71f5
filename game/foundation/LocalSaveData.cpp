#include "game/foundation/LocalSaveData.h"

#include "engine/util/Log.h"
#include "engine/util/Saturating.h"
#include "game/foundation/BaseConstants.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <limits>
#include <stdexcept>

namespace game {

namespace {

using Json = nlohmann::ordered_json;

// The order the audio layers are written in: the order a new record puts them in.
constexpr EAudioLayer kLayerOrder[] = {EAudioLayer::Music, EAudioLayer::Sound};

int64_t NowUnixSeconds() { return static_cast<int64_t>(std::time(nullptr)); }

// Seconds since the epoch as the local wall clock reads them at that instant. An instant the
// calendar cannot hold (a stored date near the 64-bit limits) is taken as UTC.
int64_t LocalSeconds(int64_t utc) {
    const std::time_t t = static_cast<std::time_t>(utc);
    std::tm local{};
    if (!localtime_r(&t, &local)) return utc;
    return engine::SaturatingAdd<int64_t>(utc, local.tm_gmtoff);
}

// A float as its shortest decimal text reads back: 0.1f is written 0.1, not 0.100000001. JSON
// has no infinity: a version that is not finite is written as 0, which reads back as a
// configuration never fetched, so it is fetched again.
Json FloatValue(float f) {
    if (!std::isfinite(f)) return Json(0.0);
    return Json(std::stod(fmt::format("{}", f)));
}

Json MapObject(const StringMap& map) {
    Json j = Json::object();
    for (const auto& [key, value] : map) j[key] = value;
    return j;
}

struct WrongKind : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Reject(const char* field) { throw WrongKind(fmt::format("{} has the wrong kind of value", field)); }

void Read(const Json& j, const char* field, bool& out) {
    const auto it = j.find(field);
    if (it == j.end()) return;
    if (!it->is_boolean()) Reject(field);
    out = it->get<bool>();
}

void Read(const Json& j, const char* field, int& out) {
    const auto it = j.find(field);
    if (it == j.end()) return;
    if (!it->is_number_integer()) Reject(field);
    const auto v = it->get<int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) Reject(field);
    out = static_cast<int>(v);
}

// A number beyond float range (or null, which earlier versions wrote for one) reads as 0, as a
// value that is not finite is written.
void Read(const Json& j, const char* field, float& out) {
    const auto it = j.find(field);
    if (it == j.end()) return;
    if (it->is_null()) {
        out = 0;
        return;
    }
    if (!it->is_number()) Reject(field);
    // Below this a double rounds to a finite float: the written text of the largest float reads
    // back as a double a little above it.
    static const double kFloatLimit = std::numeric_limits<float>::max() + std::ldexp(1.0, 103);
    const double value = it->get<double>();
    if (!(std::fabs(value) < kFloatLimit)) {
        engine::Log::Warning("Save data: {} {} is beyond the range of a float, read as 0", field, it->dump());
        out = 0;
        return;
    }
    constexpr float kMax = std::numeric_limits<float>::max();
    out = std::fabs(value) > kMax ? (value < 0 ? -kMax : kMax) : static_cast<float>(value);
}

void Read(const Json& j, const char* field, std::string& out) {
    const auto it = j.find(field);
    if (it == j.end()) return;
    if (it->is_null()) out.clear();
    else if (it->is_string()) out = it->get<std::string>();
    else Reject(field);
}

// A JSON object of texts. Values that are not texts keep their JSON text, so nothing is lost.
StringMap ReadMap(const Json& j, const char* field) {
    if (!j.is_object()) Reject(field);
    StringMap map;
    for (const auto& [key, value] : j.items()) map.Set(key, value.is_string() ? value.get<std::string>() : value.dump());
    return map;
}

}  // namespace

LocalSaveData::LocalSaveData()
    : CurrentLanguage(BaseConstants::DEFAULT_LANGUAGE), InstallDate(std::to_string(NowUnixSeconds())) {
    AudioLayerToggle[EAudioLayer::Music] = true;
    AudioLayerToggle[EAudioLayer::Sound] = true;
}

int LocalSaveData::GetDaySinceInstall() const { return GetDaySinceInstall(NowUnixSeconds()); }

int LocalSaveData::GetDaySinceInstall(int64_t nowUnixSeconds) const {
    int64_t installed = 0;
    const char* begin = InstallDate.data();
    const char* end = begin + InstallDate.size();
    const auto [ptr, ec] = std::from_chars(begin, end, installed);
    if (ec != std::errc() || ptr != end) return 0;
    const int64_t days = engine::SaturatingSub(LocalSeconds(nowUnixSeconds), LocalSeconds(installed)) / 86400;
    return static_cast<int>(std::clamp<int64_t>(days, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

const std::string* LocalSaveData::GetAdditionalData(std::string_view uid) const {
    return AdditionalData ? AdditionalData->Find(uid) : nullptr;
}

void LocalSaveData::UpdateAdditionalData(std::string_view uid, std::string data) {
    if (!AdditionalData) AdditionalData.emplace();
    AdditionalData->Set(uid, std::move(data));
}

std::string LocalSaveData::ToJson() const {
    Json j = Json::object();
    Json layers = Json::object();
    for (EAudioLayer layer : kLayerOrder) {
        if (const auto it = AudioLayerToggle.find(layer); it != AudioLayerToggle.end()) {
            layers[std::string(ToString(layer))] = it->second;
        }
    }
    j["AudioLayerToggle"] = std::move(layers);
    j["VibrationSetting"] = VibrationSetting;
    j["AllowContentDownload"] = AllowContentDownload;
    j["CurrentLanguage"] = CurrentLanguage;
    j["NotificationToggle"] = NotificationToggle;
    j["MainConfigData"] = MapObject(MainConfigData);
    j["ConfigVersion"] = FloatValue(ConfigVersion);
    j["InstallDate"] = InstallDate;
    j["LocalSessions"] = LocalSessions;
    if (FavoriteItems) j["FavoriteItems"] = Json{{"TagItemList", FavoriteItems->TagItemList}};
    else j["FavoriteItems"] = nullptr;
    j["IsConsentGivenForAds"] = IsConsentGivenForAds;
    j["IsPremiumUser"] = IsPremiumUser;
    if (AdditionalData) j["AdditionalData"] = MapObject(*AdditionalData);
    else j["AdditionalData"] = nullptr;
    // Texts that are not valid UTF-8 are written with U+FFFD rather than failing the save.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<LocalSaveData> LocalSaveData::FromJson(std::string_view text, std::string* error) {
    const Json j = Json::parse(text, nullptr, false);
    if (!j.is_object()) {
        if (error) *error = "not a JSON object";
        return std::nullopt;
    }
    LocalSaveData d;
    try {
        if (const auto it = j.find("AudioLayerToggle"); it != j.end()) {
            if (!it->is_object()) Reject("AudioLayerToggle");
            d.AudioLayerToggle.clear();
            for (const auto& [name, on] : it->items()) {
                if (!on.is_boolean()) Reject("AudioLayerToggle");
                if (const auto layer = AudioLayerFromString(name)) {
                    d.AudioLayerToggle[*layer] = on.get<bool>();
                } else {
                    engine::Log::Warning("Save data: ignoring unknown audio layer {}", name);
                }
            }
        }
        Read(j, "VibrationSetting", d.VibrationSetting);
        Read(j, "AllowContentDownload", d.AllowContentDownload);
        Read(j, "CurrentLanguage", d.CurrentLanguage);
        Read(j, "NotificationToggle", d.NotificationToggle);
        if (const auto it = j.find("MainConfigData"); it != j.end() && !it->is_null()) {
            d.MainConfigData = ReadMap(*it, "MainConfigData");
        }
        Read(j, "ConfigVersion", d.ConfigVersion);
        Read(j, "InstallDate", d.InstallDate);
        Read(j, "LocalSessions", d.LocalSessions);
        if (const auto it = j.find("FavoriteItems"); it != j.end() && !it->is_null()) {
            if (!it->is_object()) Reject("FavoriteItems");
            TaggedItemInfo tags;
            if (const auto list = it->find("TagItemList"); list != it->end() && !list->is_null()) {
                if (!list->is_array()) Reject("FavoriteItems");
                for (const auto& id : *list) {
                    if (!id.is_string()) Reject("FavoriteItems");
                    tags.TagItemList.push_back(id.get<std::string>());
                }
            }
            d.FavoriteItems = std::move(tags);
        }
        Read(j, "IsConsentGivenForAds", d.IsConsentGivenForAds);
        Read(j, "IsPremiumUser", d.IsPremiumUser);
        if (const auto it = j.find("AdditionalData"); it != j.end() && !it->is_null()) {
            d.AdditionalData = ReadMap(*it, "AdditionalData");
        }
    } catch (const WrongKind& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
    return d;
}

}  // namespace game
