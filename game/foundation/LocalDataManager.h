#pragma once
// The local data store: the app's record (SaveData), loaded from the save file when the store
// starts and kept in memory, written back on app pause, when the store is shut down, and when
// asked (`Save()`). Game code keeps its own records inside it as JSON texts under keys
// (`SetData` / `GetData`), and reads cached configuration files through it (`GetConfig`).
//
// A save file that is missing, fails its integrity record or cannot be read starts a new record
// ("Created New Save Data"). The rejected file is not simply overwritten by the next save: it is
// kept beside the save as "VeltraData.veltra.rejected" (".rejected.2" and on for later ones,
// see RejectedCopies), with a warning; a save
// path that is a link or no regular file is refused and never copied. At start the temporary
// files of writes that a kill cut short are removed. A keyed record whose text does not read is
// kept the same way, inside the record under its key + ".rejected" (KeepRejectedData), before
// the default that replaces it can be stored.
//
// A save that fails (a full disk, a data folder that cannot be written) says why in the log and
// on OnSaveFailed, and the game plays on; the next save tries again. A data folder that cannot
// be written is reported the same way when the store starts. The window shows the reason to the
// player ("Progress can't be saved: <reason>"); SaveProblem() keeps it for screens made later.
//
// The store also tracks whether the internet can be reached (`IsConnectedToInternet`), from the
// reachability verifier, which it configures when it is created (see engine/platform/
// Reachability.h). The verifier and its HTTP client are engine subsystems; when the app has not
// added them, the store adds them.
//
// Keyed records and configurations convert through ToJsonText / FromJsonText: include
// "game/foundation/JsonText.h" where SetData, GetData or GetConfig is used with a record type.

#include "engine/core/Channel.h"
#include "engine/platform/Reachability.h"
#include "engine/util/Log.h"
#include "game/foundation/FileCacheLookup.h"
#include "game/foundation/GenericManager.h"
#include "game/foundation/JsonTextFwd.h"
#include "game/foundation/LocalSaveData.h"
#include "game/foundation/TypeName.h"

#include <fmt/format.h>

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace game {

class LocalDataManager : public GenericManager<LocalDataManager> {
public:
    LocalSaveData SaveData;
    // The last answer of the reachability verifier: true only while it reports verified.
    bool IsConnectedToInternet = false;

    // Raised when the app gains (true) or loses (false) the focus.
    static inline engine::Channel<bool> OnAppFocusChanged;
    // Raised with every status the reachability verifier reports, before IsConnectedToInternet
    // follows it.
    static inline engine::Channel<engine::ReachabilityStatus> OnNetworkChange;
    // Raised with the reason when progress cannot be saved: a save failed, or the data folder
    // cannot be written at start.
    static inline engine::Channel<const std::string&> OnSaveFailed;

    // Writes SaveData to the save file; once the file and its integrity record are both on the
    // disk, logs "Save Successful" and returns true. A failed save is logged as "Save failed:
    // <reason>", raises OnSaveFailed and leaves the previous save in place.
    bool Save();
    // Why the last save failed, or why the data folder cannot be written; empty once a save
    // succeeds.
    const std::string& SaveProblem() const { return _saveProblem; }
    // The record of the save file; nothing when it is missing, unreadable or fails its
    // integrity record.
    std::optional<LocalSaveData> Load();
    // A new record with the defaults, made SaveData ("Created New Save Data"); not written.
    LocalSaveData& Create();
    // A new record replaces SaveData ("Cleared data") and is saved.
    LocalSaveData& ClearData();

    // Puts `data` as JSON text under `uid` in SaveData.AdditionalData (logged); not written.
    template <typename T>
    void SetData(std::string_view uid, const T& data) {
        SetDataText(uid, ToJsonText(data));
    }
    void SetDataText(std::string_view uid, std::string text);

    // The record under `uid`; nothing (logged as "Data not found, returning default - ...")
    // when there is none, or when its text does not read as a T: that text is then kept aside
    // (KeepRejectedData) before the caller's default can be stored over it.
    template <typename T>
    std::optional<T> GetData(std::string_view uid) {
        const std::optional<std::string> text = GetDataText(uid, DefaultText<T>());
        if (!text) return std::nullopt;
        T value{};
        if (!FromJsonText(*text, value)) {
            KeepRejectedData(uid, *text, TypeName<T>());
            return std::nullopt;
        }
        return value;
    }
    // A stored text under `uid` that does not read as its record (`recordName`) is kept under
    // RejectedKey(uid) beside it, in the same save, so the new record that replaces it loses
    // nothing; logged as an error. A later rejected text goes beside the first
    // (RejectedKey(uid) + ".2" and on, see RejectedCopies): each may be the only copy of some
    // progress.
    void KeepRejectedData(std::string_view uid, const std::string& text, std::string_view recordName);
    static std::string RejectedKey(std::string_view uid) { return std::string(uid) + ".rejected"; }
    // The text under `uid`, logged as GetData logs it; `defaultText` is what the log line gives
    // as the default value.
    std::optional<std::string> GetDataText(std::string_view uid, std::string_view defaultText = {});

    // The stored text of a configuration: "AppConfigData" is the main configuration,
    // "ConfigInfo" the version file, any other name the file that MainConfigData names. "" when
    // the file is not downloaded or cannot be read.
    std::string GetConfigJson(std::string_view configName);
    template <typename T>
    std::optional<T> GetConfig() {
        return GetConfig<T>(TypeName<T>());
    }
    // The configuration read as a T; nothing on any failure, an empty text included.
    template <typename T>
    std::optional<T> GetConfig(std::string_view configName) {
        const std::string text = GetConfigJson(configName);
        if (text.empty()) return std::nullopt;
        T value{};
        if (!FromJsonText(text, value)) return std::nullopt;
        return value;
    }
    bool IsConfigInitialized() const { return SaveData.ConfigVersion != 0; }

    // The download cache, as the store needs it; null until the file manager registers.
    static void SetFileCacheLookup(const FileCacheLookup* lookup);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAppPause(bool paused) override;
    void OnAppFocus(bool focused) override;
    void RefreshStaticOnDestroy() override;

    void OnNetworkStatusChange(engine::ReachabilityStatus status);

private:
    template <typename T>
    static std::string DefaultText() {
        if constexpr (std::is_same_v<T, bool>) return "False";
        else if constexpr (std::is_arithmetic_v<T>) return fmt::format("{}", T{});
        else return {};  // records have no default text: the line ends after the dash
    }

    // Save(), then whatever else the preference store holds, so that everything is on disk
    // before the app may be killed (after a pause) or the engine goes away (after the disable at
    // shut-down).
    void SaveDurably();

    void SetUp();
    void ReportSaveProblem(std::string reason);

    engine::Reachability* _reachability = nullptr;
    bool _setUp = false;
    bool _hasSaveData = false;
    std::string _saveProblem;
};

}  // namespace game
