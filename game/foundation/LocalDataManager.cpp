/*
 * Keeps the app's record in memory between a load on enable and saves on pause, on disable and on
 * request. Creation or the first enable, whichever runs first, configures the reachability
 * verifier and tests the data folder; enabling then loads the record or starts a new one, counts
 * the session and subscribes to network changes. Load failures lead to a copy of the rejected text
 * being kept aside, and save failures go through one reporting path to the log, a stored reason
 * and a channel. Keyed texts live inside the record, so changing them reaches the disk only with a
 * later save.
 */
#include "game/foundation/LocalDataManager.h"

#include "engine/core/Engine.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Prefs.h"
#include "engine/time/Time.h"
#include "engine/util/Saturating.h"
#include "game/foundation/BaseConstants.h"
#include "game/foundation/BaseSettings.h"
#include "game/foundation/DelegatesExtensions.h"
#include "game/foundation/RejectedCopies.h"
#include "game/foundation/VxUtilities.h"

namespace game {

namespace {

using engine::Log;

// Borrowed, not owned: the registered lookup must outlive its use here or be replaced by null. It
// is shared by the whole program because it is set through a static method, which can run before a
// store exists.
const FileCacheLookup* g_fileCache = nullptr;

engine::Reachability& ReachabilityOf(engine::Engine& engine) {
    if (auto* r = engine.GetSubsystem<engine::Reachability>()) return *r;
    // The verifier is built on a reference to the HTTP client, so the client has to be found or
    // added first.
    auto* http = engine.GetSubsystem<engine::HttpClient>();
    if (!http) http = &engine.AddSubsystem<engine::HttpClient>();
    return engine.AddSubsystem<engine::Reachability>(*http);
}

std::filesystem::path SaveFilePath() {
    return VxUtilities::SavePath() / (std::string(BaseConstants::SAVE_DATA_KEY) + std::string(BaseConstants::SAVE_EXTENSION));
}

// A save file that will not load is kept aside before a new record replaces it on the next save;
// earlier kept files stay (see RejectedCopies). Only a regular file is copied: a link (to
// /etc/passwd, say) or a device is refused as it is.
void KeepRejectedSaveFile() {
    const auto path = SaveFilePath();
    const auto bytes = engine::Files::ReadStateFile(path, VxUtilities::kMaxFileBytes);
    // A first run has no save file and also comes through here, so a missing file returns without
    // a warning.
    if (bytes.notFound) return;
    if (!bytes.ok) {
        Log::Warning("Save file rejected, not kept: {}", bytes.error);
        return;
    }
    const std::string text(bytes.value.begin(), bytes.value.end());
    // The callback answers nothing for a name with no file, which marks it as free, and otherwise
    // the text found there, so that a copy already kept is recognised and not written twice.
    const auto slot = FindRejectedSlot(path.string(), text, [](const std::string& name) -> std::optional<std::string> {
        const auto there = engine::Files::ReadStateFile(name, VxUtilities::kMaxFileBytes);
        if (there.notFound) return std::nullopt;
        return std::string(there.value.begin(), there.value.end());
    });
    if (!slot) {
        Log::Warning("Save file rejected, not kept ({} earlier rejected files are kept, no more): {}", kMaxRejectedCopies,
                     path.string());
    } else if (slot->alreadyKept || engine::Files::WriteFileAtomically(slot->name, std::span<const uint8_t>(bytes.value))) {
        Log::Warning("Save file rejected, kept as {}", slot->name);
    } else {
        Log::Warning("Save file rejected: {}", path.string());
    }
}

}  // namespace

void LocalDataManager::SetFileCacheLookup(const FileCacheLookup* lookup) { g_fileCache = lookup; }

void LocalDataManager::OnCreate() {
    // Set before the base class runs, so that messages logged during creation already follow the
    // setting.
    Log::SetEnabled(BaseSettings::Instance().EnableLogs);
    GenericManager::OnCreate();
    if (Owner().IsDestroyed()) return;  // a duplicate
    SetUp();
}

// Runs once, from whichever comes first: the end of the creation step, or the enable that filing
// the object under the persistent container can run in the middle of it.
void LocalDataManager::SetUp() {
    if (_setUp) return;
    // Set before the work, so the second caller returns at once; otherwise the verifier would be
    // configured twice and an unwritable folder reported twice.
    _setUp = true;
    const BaseSettings& settings = BaseSettings::Instance();
    engine::Time::SetNeverSleep(true);
    _reachability = &ReachabilityOf(engine::Engine::Current());
    engine::ReachabilityOptions options;
    options.checkUrl = settings.ReachabilityCheckUrl;
    options.contentEndPoint = settings.EndPoints.VersionEndPoint;
    if (options.checkUrl.empty() && options.contentEndPoint.rfind("file://", 0) != 0) {
        Log::Warning("No reachability check URL is set: the internet connection cannot be verified");
    }
    _reachability->Configure(std::move(options));
    if (engine::FileStatus writable = engine::DataFolder::CheckWritable(engine::DataFolder::Path()); !writable) {
        Log::Error("The data folder cannot keep progress: {}", writable.error);
        ReportSaveProblem(writable.error);
    }
}

void LocalDataManager::ReportSaveProblem(std::string reason) {
    // Stored before the channel is raised, so a listener that calls SaveProblem() already reads
    // the new reason.
    _saveProblem = std::move(reason);
    SafeInvoke(OnSaveFailed, _saveProblem);
}

void LocalDataManager::OnEnable() {
    SetUp();
    // Done before this enable loads or writes anything.
    engine::Files::RemoveStaleTemporaries(SaveFilePath());
    if (std::optional<LocalSaveData> loaded = Load()) {
        SaveData = std::move(*loaded);
    } else {
        Create();
    }
    _hasSaveData = true;
    // A new record starts at 0 and becomes 1 here; at the largest int the count stays there
    // instead of overflowing.
    SaveData.LocalSessions = engine::SaturatingAdd(SaveData.LocalSessions, 1);
    _reachability->OnStatusChange().Subscribe(this, &LocalDataManager::OnNetworkStatusChange);
    const BaseSettings& settings = BaseSettings::Instance();
    // The overridden flag is part of the record, so a debug build writes it to the file with the
    // next save.
    if (settings.IsDebugBuild) SaveData.IsPremiumUser = settings.IsPremiumUser;
}

void LocalDataManager::OnDisable() {
    SaveDurably();
    _reachability->OnStatusChange().Unsubscribe(this, &LocalDataManager::OnNetworkStatusChange);
}

void LocalDataManager::OnAppPause(bool paused) {
    // A pause that arrives before the first load would otherwise write a default record over the
    // player's stored progress.
    if (paused && _hasSaveData) SaveDurably();
}

void LocalDataManager::OnAppFocus(bool focused) { SafeInvoke(OnAppFocusChanged, focused); }

void LocalDataManager::RefreshStaticOnDestroy() {
    // The channels are static and outlive the store, so listeners left in them would carry over to
    // the next one.
    OnAppFocusChanged.Clear();
    OnNetworkChange.Clear();
    OnSaveFailed.Clear();
}

void LocalDataManager::OnNetworkStatusChange(engine::ReachabilityStatus status) {
    using engine::ReachabilityStatus;
    // Listeners that need the new state must use the status passed to them, since the flag still
    // holds the previous answer.
    SafeInvoke(OnNetworkChange, status);
    switch (status) {
        case ReachabilityStatus::Offline:
        case ReachabilityStatus::PendingVerification:
        case ReachabilityStatus::Error:
        case ReachabilityStatus::Mismatch:
            IsConnectedToInternet = false;
            break;
        case ReachabilityStatus::Verified:
            IsConnectedToInternet = true;
            break;
    }
    Log::Info("Network status: {}", engine::ToString(status));
}

bool LocalDataManager::Save() {
    try {
        VxUtilities::SaveJson(SaveData.ToJson(), BaseConstants::SAVE_DATA_KEY);
    } catch (const SaveError& e) {
        Log::Error("Save failed: {}", e.what());
        ReportSaveProblem(e.what());
        return false;
    }
    _saveProblem.clear();
    Log::Info("Save Successful");
    return true;
}

void LocalDataManager::SaveDurably() {
    // The result is not checked, so the preferences are written even when the record could not be.
    Save();
    engine::Prefs::Save();
}

std::optional<LocalSaveData> LocalDataManager::Load() {
    const std::optional<std::string> text = VxUtilities::LoadJsonData(BaseConstants::SAVE_DATA_KEY);
    if (!text) {
        // No text can mean a missing file or a rejected one; the call tells them apart and copies
        // only the latter.
        KeepRejectedSaveFile();
        return std::nullopt;
    }
    std::string error;
    std::optional<LocalSaveData> data = LocalSaveData::FromJson(*text, &error);
    if (!data) {
        Log::Warning("Save data unreadable: {}", error);
        KeepRejectedSaveFile();
    }
    return data;
}

LocalSaveData& LocalDataManager::Create() {
    SaveData = LocalSaveData();
    Log::Info("Created New Save Data");
    return SaveData;
}

LocalSaveData& LocalDataManager::ClearData() {
    // The new record has a fresh install date and no keyed records, and its configuration version
    // of 0 makes IsConfigInitialized() false.
    SaveData = LocalSaveData();
    Log::Info("Cleared data");
    Save();
    return SaveData;
}

void LocalDataManager::SetDataText(std::string_view uid, std::string text) {
    Log::Info("{} ::Data Setting - {}", Owner().Name(), text);
    SaveData.UpdateAdditionalData(uid, std::move(text));
}

std::optional<std::string> LocalDataManager::GetDataText(std::string_view uid, std::string_view defaultText) {
    const std::string* text = SaveData.GetAdditionalData(uid);
    if (!text) {
        Log::Info("Data not found, returning default - {}", defaultText);
        return std::nullopt;
    }
    Log::Info("{} ::Data Retrieving - {}", Owner().Name(), *text);
    // Returned as a copy, because the pointer leads into the map's vector and a later added key
    // may move its entries.
    return *text;
}

void LocalDataManager::KeepRejectedData(std::string_view uid, const std::string& text, std::string_view recordName) {
    const auto slot = FindRejectedSlot(uid, text, [this](const std::string& name) -> std::optional<std::string> {
        if (const std::string* there = SaveData.GetAdditionalData(name)) return *there;
        return std::nullopt;
    });
    if (!slot) {
        Log::Error("Data under {} does not read as {}; a default is used ({} earlier rejected texts are kept, no more)",
                   uid, recordName, kMaxRejectedCopies);
        return;
    }
    if (!slot->alreadyKept) SaveData.UpdateAdditionalData(slot->name, text);
    Log::Error("Data under {} does not read as {}; it is kept under {} and a default is used", uid, recordName, slot->name);
}

std::string LocalDataManager::GetConfigJson(std::string_view configName) {
    const BaseSettings& settings = BaseSettings::Instance();
    std::string url;
    if (configName == "AppConfigData") {
        url = settings.EndPoints.ConfigEndPoint;
    } else if (configName == "ConfigInfo") {
        url = settings.EndPoints.VersionEndPoint;
    } else if (const std::string* value = SaveData.MainConfigData.Find(configName)) {
        url = *value;
    }
    // An unknown name leaves the URL empty and ends here, as does a call made before a cache is
    // registered.
    if (!g_fileCache || url.empty() || !g_fileCache->IsFileDownloaded(url)) return "";

    Log::Info("Config URL: {}", url);
    // Appended, not "." + a string: GCC 12 warns falsely about that (-Wrestrict).
    std::string extension = ".";
    extension += g_fileCache->GetFileFormat(url);
    const std::optional<std::string> text = VxUtilities::LoadJsonData(
        g_fileCache->GetFileId(url), VxUtilities::SavePath() / g_fileCache->GetFileTypeName(url), extension);
    return text.value_or("");
}

}  // namespace game
