#pragma once
// The app's own record in the save file: settings switches, the remote configuration's state,
// install date and sessions, consent and premium flags, and the game's keyed records.
//
// The JSON text is the save file's format: one object without indentation, fields in the order
// declared here, null where a field is null, audio layers keyed by name. Game records live in
// `AdditionalData` as JSON texts (a JSON string each, so a record is encoded twice in the file).
// Reading is by field name: a missing field keeps its default, a field of the wrong kind makes
// the whole text unreadable (it was not written by this system), unknown fields are dropped.

#include "game/foundation/EAudioLayer.h"
#include "game/foundation/OrderedMap.h"
#include "game/foundation/TaggedItemInfo.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct LocalSaveData {
    LocalSaveData();

    std::map<EAudioLayer, bool> AudioLayerToggle;  // written Music first, then Sound
    bool VibrationSetting = true;
    bool AllowContentDownload = true;
    std::string CurrentLanguage;
    bool NotificationToggle = true;
    StringMap MainConfigData;  // configuration name -> file URL
    float ConfigVersion = 0;
    std::string InstallDate;   // decimal Unix time in whole seconds (UTC) at creation
    int LocalSessions = 0;
    std::optional<TaggedItemInfo> FavoriteItems;
    bool IsConsentGivenForAds = false;
    bool IsPremiumUser = false;
    std::optional<StringMap> AdditionalData;  // key -> JSON text of a record

    // Whole days (truncated) from InstallDate to now, both as local time; 0 when the date
    // cannot be read.
    int GetDaySinceInstall() const;
    int GetDaySinceInstall(int64_t nowUnixSeconds) const;
    void SetPremiumUser(bool premium) { IsPremiumUser = premium; }
    bool GetPremiumStatus() const { return IsPremiumUser; }

    // The text under `uid`, or null when there is none (or no map at all).
    const std::string* GetAdditionalData(std::string_view uid) const;
    // Puts the text under `uid`, creating the map when it is absent and replacing an entry.
    void UpdateAdditionalData(std::string_view uid, std::string data);

    std::string ToJson() const;
    // The record of a JSON text; nothing, with the reason in `error`, when it is not one.
    static std::optional<LocalSaveData> FromJson(std::string_view text, std::string* error = nullptr);

    bool operator==(const LocalSaveData&) const = default;
};

}  // namespace game
