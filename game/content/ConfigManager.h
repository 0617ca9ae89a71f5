#pragma once
// Keeps the device's copy of the remote configuration in step with the server. A check fetches
// the small version file; only when its version differs from the stored one does it fetch the
// main configuration (configuration names mapped to JSON file URLs) and then every file it names.
// When the content is ready, OnLocalizationTextLoaded and then OnConfigLoaded are raised.
//
// A new configuration is fetched into the cache's staging folder, apart from the one in use, and
// every file must parse as JSON (the main configuration as an object of URL texts): a file that
// does not is a failed download. Only when the whole chain has succeeded are the new files
// stored in place of the old ones (the data folder then holds the version file, the main
// configuration and its files), the new set complete on disk before the old one goes
// (FileManager::ReplaceStoredData), and the new ConfigVersion and MainConfigData set and saved.
// So a check cut short at any step, by going offline, by a broken file or by a store that fails
// (a full disk), leaves the configuration in use, and its version, as they were: the next start
// checks again.
//
// A failed step stops at a retry prompt (through ContentPrompts) whose OK repeats that step; a
// failed version check with a configuration already loaded goes on with the stored one, and a
// background check (handleFailures false) stays silent. Retries have no limit.
//
// Voice-overs of the current language (FetchLocalizedAudio) come from the cache as clips and
// replace the interface sounds' tagged clips (AudioController::AudioClips).

#include "engine/core/Channel.h"
#include "game/foundation/GenericManager.h"
#include "game/foundation/OrderedMap.h"

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace game {

class ConfigManager : public GenericManager<ConfigManager> {
public:
    // Download progress, percent 0 to 100, of every download of the configuration.
    static inline engine::Channel<float> ProgressCounter;
    static inline engine::Channel<> OnConfigLoaded;
    static inline engine::Channel<> OnLocalizationTextLoaded;
    static inline engine::Channel<> OnAudioCacheSuccess;
    static inline engine::Channel<> OnAudioCacheFail;

    static constexpr const char* kConnectionToast = "Check Your Connection!";
    static constexpr const char* kIssuePopup = "Oops!, There seems to be an issue....";
    static constexpr const char* kOfflinePopup = "You are offline.Check your internet connection to continue";

    // Starts a configuration check.
    void FetchVersion(bool handleFailures = true);
    // Fetches the main configuration of the version seen, then its files.
    void FetchMainConfig(bool handleFailures = true);
    // Fetches every file the main configuration names.
    void FetchSubConfigs();
    // Saves the local record and raises the two ready channels.
    void OnConfigReady();
    void FetchLocalizedAudio(std::function<void()> onAudioFetchSuccess, std::function<void()> onAudioFetchFail,
                             std::function<void(float)> progress = {});

    void OnDestroy() override;
    void RefreshStaticOnDestroy() override;

private:
    void ShowRetryPrompt(std::function<void()> retry);
    void OnVersionFetched(const std::vector<std::string>& texts, bool handleFailures);
    void OnVersionFailed(bool handleFailures);
    // Stores the staged set in place of the configuration in use; false when it cannot.
    bool CommitNewConfiguration(const std::vector<std::string>& subTexts);
    static void RaiseProgress(float percent);
    void LogException(const char* where, const std::exception& e, const char* couldNot);

    // The version seen on the server, while its configuration is fetched.
    std::optional<float> _pendingVersion;
    std::string _versionText;
    std::optional<StringMap> _pendingMainConfig;
    std::string _mainConfigText;
};

}  // namespace game
