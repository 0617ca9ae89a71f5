/*
 * Brings the remote configuration up to date in steps: the version file, then the main
 * configuration, then the files it names, and last one commit to disk and to the save. Until that
 * commit the new version, map and texts wait in pending members and a staging folder, so an
 * interrupted check leaves the configuration in use untouched. A matching version skips straight
 * to OnConfigReady, which saves, reloads the texts and tells the listeners. Voice-overs are
 * fetched separately, from the localisation data of the stored configuration.
 */
#include "game/content/ConfigManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/util/Log.h"
#include "game/content/ConfigInfo.h"
#include "game/content/ContentPrompts.h"
#include "game/content/FileManager.h"
#include "game/content/LocalizationData.h"
#include "game/content/LocalizedText.h"
#include "game/foundation/BaseConstants.h"
#include "game/foundation/BaseSettings.h"
#include "game/foundation/DelegatesExtensions.h"
#include "game/foundation/JsonText.h"
#include "game/foundation/LocalDataManager.h"
#include "game/services/AudioController.h"

#include <nlohmann/json.hpp>

namespace game {

using engine::Log;

namespace {

// The main configuration's entries: an object whose every value is a URL text.
std::optional<StringMap> ParseMainConfig(const std::string& text) {
    // The ordered type keeps the entries in the order of the file. Text that does not parse gives
    // a discarded value here instead of an exception.
    const nlohmann::ordered_json j = nlohmann::ordered_json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    StringMap map;
    for (const auto& [name, value] : j.items()) {
        // One wrong value rejects the whole map: {"A":"u1","B":5} gives nothing, not a map with A
        // alone. An empty object is accepted and gives an empty map.
        if (!value.is_string()) return std::nullopt;
        map.Set(name, value.get<std::string>());
    }
    return map;
}

// Checks the syntax without building a document or throwing. Empty text is not JSON, so an empty
// download is refused as well.
bool IsJson(const std::string& text) { return nlohmann::json::accept(text); }

}  // namespace

void ConfigManager::OnDestroy() {
    // Only the object whose id equals UID drops the download references, so another copy being
    // destroyed does not disturb the requests of the one in use. HasInstance keeps this from
    // reaching for a file manager that no longer exists.
    if (InstanceId() == UID && FileManager::HasInstance()) FileManager::Instance().RemoveReference(this);
    GenericManager::OnDestroy();
}

// The channels are static and outlive any one manager, so their handlers have to be cleared
// explicitly.
void ConfigManager::RefreshStaticOnDestroy() {
    ProgressCounter.Clear();
    OnConfigLoaded.Clear();
    OnLocalizationTextLoaded.Clear();
    OnAudioCacheSuccess.Clear();
    OnAudioCacheFail.Clear();
}

void ConfigManager::RaiseProgress(float percent) { SafeInvoke(ProgressCounter, percent); }

void ConfigManager::LogException(const char* where, const std::exception& e, const char* couldNot) {
    Log::Error("Caught Exception @{} Exception Msg: {}", where, e.what());
    // No stack trace is kept for a C++ exception; the line names where it was caught.
    Log::Error("Caught Exception @{} Exception StackTrace: ConfigManager::{}", where, where);
    Log::Error("{}", couldNot);
}

// Hands the retry to exactly one popup, whichever way the connection test goes. Nothing is fetched
// again until that popup runs it; offline, a toast comes with it.
void ConfigManager::ShowRetryPrompt(std::function<void()> retry) {
    ContentPrompts& prompts = ContentPrompts::Current();
    if (LocalDataManager::Instance().IsConnectedToInternet) {
        prompts.ShowOkPopup(kIssuePopup, std::move(retry));
        return;
    }
    prompts.ShowToast(kConnectionToast, 2.0f);
    prompts.ShowOkPopup(kOfflinePopup, std::move(retry));
}

// --- Version -------------------------------------------------------------------------------------

void ConfigManager::FetchVersion(bool handleFailures) {
    Log::Info("Fetching Version...");
    const std::string& url = BaseSettings::Instance().EndPoints.VersionEndPoint;
    try {
        FileManager& files = FileManager::Instance();
        // The stored copy goes first, so that the version compared later comes from a new download
        // and not from an earlier check.
        files.RemoveFile(url);
        files.GetData([this, handleFailures](const std::vector<std::string>& texts) { OnVersionFetched(texts, handleFailures); },
                      this, [this, handleFailures] { OnVersionFailed(handleFailures); }, &ConfigManager::RaiseProgress, true,
                      {url});
    } catch (const std::exception& e) {
        LogException("FetchVersion", e, "Couldn't Fetch Version");
        // A stored version of 0 stands for no configuration on the device yet. Any other value
        // means there is one to start with, so the player is not held up by a prompt.
        if (LocalDataManager::Instance().SaveData.ConfigVersion != 0) {
            OnConfigReady();
        } else if (handleFailures) {
            ShowRetryPrompt([this] { FetchVersion(true); });
        }
    }
}

void ConfigManager::OnVersionFetched(const std::vector<std::string>& texts, bool handleFailures) {
    Log::Info("Fetched Version...");
    ConfigInfo info;
    // The empty test comes first because front() needs at least one text.
    if (texts.empty() || !FromJsonText(texts.front(), info)) {
        // A version file that does not read is a failed download; its broken copy goes.
        Log::Warning("The version file is not a version record");
        FileManager::Instance().RemoveFile(BaseSettings::Instance().EndPoints.VersionEndPoint);
        OnVersionFailed(handleFailures);
        return;
    }
    LocalSaveData& save = LocalDataManager::Instance().SaveData;
    Log::Info("Current: {}, Previous: {}", info.Ver, save.ConfigVersion);
    // Any difference counts, not just a higher number: with 1.5 stored, a fetched 1.5 is ready at
    // once, while 1.6 and 1.4 both fetch the whole configuration.
    if (save.ConfigVersion == info.Ver) {
        _pendingVersion.reset();
        OnConfigReady();
        return;
    }
    // The save keeps its old version until CommitNewConfiguration has stored the files. Written
    // here already, the number would match at the next start and a fetch cut off halfway would not
    // be repeated.
    _pendingVersion = info.Ver;
    _versionText = texts.front();
    FetchMainConfig(handleFailures);
}

void ConfigManager::OnVersionFailed(bool handleFailures) {
    // A background check ends quietly here: no prompt, and no ready event either.
    if (!handleFailures) return;
    const float stored = LocalDataManager::Instance().SaveData.ConfigVersion;
    Log::Info("LocalDataManager.Instance.SaveData.ConfigVersion : {}", stored);
    if (stored != 0) {
        OnConfigReady();
        return;
    }
    ShowRetryPrompt([this] { FetchVersion(true); });
}

// --- Main configuration ----------------------------------------------------------------------------

void ConfigManager::FetchMainConfig(bool handleFailures) {
    try {
        FileManager& files = FileManager::Instance();
        // A fresh staging folder: nothing of an earlier, interrupted check is mixed in.
        files.RemoveStagedData();
        // Cleared together with the staging folder, so that FetchSubConfigs cannot pair an earlier
        // map with newly staged files.
        _pendingMainConfig.reset();
        files.GetStagedData(
            [this, handleFailures](const std::vector<std::string>& texts) {
                std::optional<StringMap> main = texts.empty() ? std::nullopt : ParseMainConfig(texts.front());
                if (!main) {
                    Log::Warning("The main configuration is not an object of file URLs");
                    Log::Info("Couldn't Fetch Main Config");
                    // The unusable text is dropped at once. In a background check no prompt
                    // follows, and the configuration in use simply stays.
                    FileManager::Instance().RemoveStagedData();
                    if (handleFailures) ShowRetryPrompt([this] { FetchMainConfig(true); });
                    return;
                }
                Log::Info("Fetched app Config");
                // The map and the raw text are both kept: the map lists the files to fetch, and
                // the text is what the commit writes to disk unchanged.
                _pendingMainConfig = std::move(*main);
                _mainConfigText = texts.front();
                FetchSubConfigs();
            },
            this,
            [this, handleFailures] {
                Log::Info("Couldn't Fetch Main Config");
                if (handleFailures) ShowRetryPrompt([this] { FetchMainConfig(true); });
            },
            &ConfigManager::RaiseProgress, {BaseSettings::Instance().EndPoints.ConfigEndPoint});
    } catch (const std::exception& e) {
        LogException("FetchMainConfig", e, "Couldn't Fetch Main Config");
        if (handleFailures) ShowRetryPrompt([this] { FetchMainConfig(true); });
    }
}

// --- Sub-configurations ----------------------------------------------------------------------------

void ConfigManager::FetchSubConfigs() {
    Log::Info("Fetching Sub Configs");
    try {
        // The files of the configuration being fetched, or of the one in use.
        const StringMap& main = _pendingMainConfig ? *_pendingMainConfig : LocalDataManager::Instance().SaveData.MainConfigData;
        std::vector<std::string> urls;
        // The URLs follow the map's order, and CommitNewConfiguration walks the same map again to
        // match each text to its URL by position. The pending map must therefore not change
        // between the request and its answer.
        for (const auto& [name, url] : main) urls.push_back(url);
        auto onFail = [this] {
            Log::Info("Couldn't Fetch Sub Configs");
            ShowRetryPrompt([this] { FetchSubConfigs(); });
        };
        auto onDone = [this, onFail](const std::vector<std::string>& texts) {
            // All texts are checked before anything is committed. If the second of three is
            // broken, the third is not looked at, onFail runs once and the stored set is not
            // touched.
            for (size_t i = 0; i < texts.size(); ++i) {
                if (IsJson(texts[i])) continue;
                Log::Warning("A sub-configuration is not JSON; it counts as not downloaded");
                FileManager::Instance().RemoveStagedData();
                onFail();
                return;
            }
            // Without a pending map the files belong to the configuration in use, so there is
            // nothing to commit and the check goes straight on to ready.
            if (_pendingMainConfig && !CommitNewConfiguration(texts)) {
                onFail();
                return;
            }
            Log::Info("Fetched Sub Configs");
            OnConfigReady();
        };
        FileManager& files = FileManager::Instance();
        if (urls.empty()) {
            // A main configuration that names no file: nothing to fetch.
            onDone({});
        } else if (_pendingMainConfig) {
            // New files go to the staging folder, because writing them over the stored ones would
            // mix two configurations if the download stopped midway.
            files.GetStagedData(onDone, this, onFail, &ConfigManager::RaiseProgress, std::move(urls));
        } else {
            files.GetData(onDone, this, onFail, &ConfigManager::RaiseProgress, true, std::move(urls));
        }
    } catch (const std::exception& e) {
        LogException("FetchSubConfigs", e, "Couldn't Fetch Sub Configs");
        ShowRetryPrompt([this] { FetchSubConfigs(); });
    }
}

// Stores the version file, the main configuration and the files it names as one set, and only then
// updates the save in memory. Needs both pending values to be set. Returns false with those values
// still in place, so that a retry can run from FetchSubConfigs.
bool ConfigManager::CommitNewConfiguration(const std::vector<std::string>& subTexts) {
    FileManager& files = FileManager::Instance();
    const EEndPoints& endPoints = BaseSettings::Instance().EndPoints;
    // The pairs are views, not copies: they point into the end points, the kept texts, the pending
    // map and subTexts. None of these may be moved or changed before ReplaceStoredData has
    // returned.
    std::vector<std::pair<std::string_view, std::string_view>> set = {{endPoints.VersionEndPoint, _versionText},
                                                                      {endPoints.ConfigEndPoint, _mainConfigText}};
    size_t i = 0;
    for (const auto& [name, url] : *_pendingMainConfig) {
        // Guards the index below when there are fewer texts than entries.
        if (i >= subTexts.size()) break;
        set.emplace_back(url, subTexts[i++]);
    }
    // The new set replaces the whole data folder only once it is complete on disk.
    if (!files.ReplaceStoredData(set)) {
        // The configuration in use stays readable and the stored version the old one, so the
        // retry (or the next check) stores the staged set again.
        Log::Error("The new configuration could not be stored; the one in use stays");
        return false;
    }
    files.RemoveStagedData();
    LocalSaveData& save = LocalDataManager::Instance().SaveData;
    // The map is moved out only now, since the views in the set pointed at its URLs. Version and
    // map change together, so the save does not name one configuration and list the files of
    // another.
    save.MainConfigData = std::move(*_pendingMainConfig);
    save.ConfigVersion = *_pendingVersion;
    _pendingMainConfig.reset();
    _pendingVersion.reset();
    return true;
}

// --- Ready ----------------------------------------------------------------------------------------

void ConfigManager::OnConfigReady() {
    // The successful routes meet here: an unchanged version, a committed new set, or the stored
    // configuration after a failed version check. The order matters: the save is written and the
    // texts are reloaded before any listener runs, so handlers of both channels find the new
    // texts.
    Log::Info("OnConfigReady");
    LocalDataManager::Instance().Save();
    LocalizedText::Reload();
    SafeInvoke(OnLocalizationTextLoaded);
    SafeInvoke(OnConfigLoaded);
}

// --- Voice-overs ----------------------------------------------------------------------------------

void ConfigManager::FetchLocalizedAudio(std::function<void()> onAudioFetchSuccess, std::function<void()> onAudioFetchFail,
                                        std::function<void(float)> progress) {
    const LocalizationData data = LocalDataManager::Instance().GetConfig<LocalizationData>().value_or(LocalizationData{});
    const std::string& language = LocalDataManager::Instance().SaveData.CurrentLanguage;
    // The position of the player's language in each tag's URL list; empty when the data does not
    // know the language, as with the default data used when none is stored.
    const std::optional<size_t> column = data.LanguageIndex(language);

    std::vector<std::pair<std::string, std::string>> tagged;  // tag, URL
    if (column) {
        for (const auto& [tag, urls] : data.LocalizationAudioBindings) {
            // Lists may be shorter than the number of languages: at column 2, a tag with two URLs
            // is skipped, and so is one whose third URL is empty. Such tags get no clip.
            if (*column < urls.size() && !urls[*column].empty()) tagged.emplace_back(tag, urls[*column]);
        }
    }
    auto succeed = [onAudioFetchSuccess] {
        AudioController::LocalizedAudioCached = true;
        SafeInvoke(AudioController::OnLocalizedAudioCached);
        SafeInvoke(OnAudioCacheSuccess);
        if (onAudioFetchSuccess) onAudioFetchSuccess();
    };
    // With nothing to download this still counts as success: progress jumps to 100 and the
    // handlers run before the method returns. The clip table is left as it is.
    if (language == BaseConstants::DEFAULT_LANGUAGE || !column || tagged.empty()) {
        if (progress) progress(100.0f);
        succeed();
        return;
    }
    std::vector<std::string> urls;
    for (const auto& [tag, url] : tagged) urls.push_back(url);
    FileManager::Instance().GetAudio(
        [tagged, succeed](const std::vector<std::shared_ptr<engine::AudioClip>>& clips) {
            // Emptied only once the new clips have arrived, so a failed download leaves the
            // earlier voices in place.
            AudioController::AudioClips.clear();
            for (const auto& [tag, url] : tagged) {
                const std::string id = FileManager::Instance().GetFileId(url);
                for (const auto& clip : clips) {
                    // Clips are matched by name, which is compared with the file id of the URL,
                    // and not by position. Two tags with the same URL thus share one clip, and a
                    // null clip is passed over, leaving its tag without an entry.
                    if (clip && clip->Name() == id) AudioController::AudioClips.insert_or_assign(tag, clip);
                }
            }
            succeed();
        },
        this,
        [onAudioFetchFail] {
            Log::Info("Couldn't Fetch Voice Overs");
            SafeInvoke(OnAudioCacheFail);
            if (onAudioFetchFail) onAudioFetchFail();
        },
        std::move(progress), true, std::move(urls));
}

}  // namespace game
