#include "game/content/ConfigDownloadManager.h"

#include "engine/time/Time.h"
#include "engine/util/Log.h"
#include "engine/util/Regex.h"
#include "game/content/ConfigManager.h"
#include "game/content/ContentPrompts.h"
#include "game/content/FileManager.h"
#include "game/content/LocalizedText.h"
#include "game/foundation/DelegatesExtensions.h"
#include "game/foundation/LocalDataManager.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace game {

using engine::Log;

void ConfigDownloadManager::OnCreate() {
    // Touch input is always multi-touch in this engine; only the frame rate needs fixing.
    engine::Time::SetTargetFrameRate(60);
}

void ConfigDownloadManager::OnEnable() {
    ConfigManager::ProgressCounter.Subscribe(this, &ConfigDownloadManager::UpdateProgress);
    ConfigManager::OnConfigLoaded.Subscribe(this, &ConfigDownloadManager::OnConfigLoaded);
}

// Only this component's own handlers go: other listeners of the configuration channels (the
// missions, the localised labels) keep theirs.
void ConfigDownloadManager::OnDisable() {
    ConfigManager::ProgressCounter.UnsubscribeAll(this);
    ConfigManager::OnConfigLoaded.UnsubscribeAll(this);
}

void ConfigDownloadManager::OnStart() { StartRoutine(FirstFrame()); }

engine::Routine ConfigDownloadManager::FirstFrame() {
    _isInitializeSecondary = false;
    co_await engine::EndOfFrame();
    if (!AutoInitialize) co_return;
    if (InitializeInBg) InitializeInBackground();
    else Initialize();
}

void ConfigDownloadManager::SetSplash(SplashState state) {
    _splash = std::move(state);
    SafeInvoke(OnSplashChanged);
}

void ConfigDownloadManager::Initialize() {
    Log::Info("MotherOfAllInitCalled");
    ConfigManager::Instance().FetchVersion(true);
    SplashState s = _splash;
    s.LoaderOn = true;
    s.LoaderText = "Loading";
    SetSplash(std::move(s));
}

void ConfigDownloadManager::InitializeInBackground() {
    _isInitializeSecondary = true;
    Log::Info("MotherOfAllInitCalled-secondary");
    ConfigManager::Instance().FetchVersion(false);
}

void ConfigDownloadManager::UpdateProgress(float percent) {
    if (_isInitializeSecondary || percent <= 0 || !_splash.LoaderOn) return;
    if (percent == _splash.Progress && _splash.LoaderText != "Loading") return;  // nothing new to show
    SplashState s = _splash;
    s.Progress = percent;
    s.LoaderText = fmt::format("{}%", percent);
    SetSplash(std::move(s));
}

void ConfigDownloadManager::OnConfigLoaded() {
    if (!_isInitializeSecondary) {
        SplashState s = _splash;
        s.VersionText = fmt::format("Content Version: {}", LocalDataManager::Instance().SaveData.ConfigVersion);
        SetSplash(std::move(s));
    }
    // The voice-overs of the player's language (the save's CurrentLanguage) come with the
    // configuration that names them; the interface sounds switch to them when they are cached.
    // The splash does not wait for them: until they arrive the game's own voices play.
    ConfigManager::Instance().FetchLocalizedAudio({}, {});
    StartRoutine(PostConfigDownload(_isInitializeSecondary));
}

engine::Routine ConfigDownloadManager::PostConfigDownload(bool isDownloadInBg) {
    Log::Info("Post config loaded");
    // The pre-download starts on the next frame, not a second later: the version shown with the
    // ready configuration is drawn once before the media's percentages replace the figures, and
    // the splash lasts no longer than the work behind it (a start with everything cached leaves
    // it within a few frames of the configuration being ready).
    co_await engine::NextFrame();
    DownloadInitialAssets(isDownloadInBg);
    co_await engine::WaitWhile([this] { return _waitingForDownload; });
    SplashState s = _splash;
    s.Done = true;
    SetSplash(std::move(s));
    if (!isDownloadInBg) SafeInvoke(OnPostDataDownload);
    SafeInvoke(OnPostDataDownloadBG);
}

ConfigDownloadManager::MediaGroups ConfigDownloadManager::FindMedia(const std::string& collectionsJson) {
    MediaGroups groups;
    for (std::string& url : engine::Regex::FindAll(kMediaPattern, collectionsJson, {.ignoreCase = true, .multiLine = true})) {
        const bool image = url.find(".png") != std::string::npos || url.find(".jpg") != std::string::npos;
        const bool video = url.find(".mp4") != std::string::npos;
        const bool audio = url.find(".mp3") != std::string::npos;
        if (image) groups.Images.push_back(url);
        if (video) groups.Videos.push_back(url);
        if (audio) groups.Audio.push_back(std::move(url));
    }
    return groups;
}

void ConfigDownloadManager::DownloadInitialAssets(bool isDownloadInBg) {
    const std::string text = LocalDataManager::Instance().GetConfigJson("OtherAppsData");
    if (text.empty()) {
        _waitingForDownload = false;
        return;
    }
    // Indented, as the collections are written: one address per line, so that the pattern's
    // "\S+" cannot run from one address into the next.
    std::string collections;
    try {
        const nlohmann::json j = nlohmann::json::parse(text);
        collections = j.at("Collections").dump(2);
    } catch (const std::exception& e) {
        Log::Error("Caught Exception @DownloadInitialAssets Exception Msg: {}", e.what());
        _waitingForDownload = false;
        return;
    }
    const MediaGroups groups = FindMedia(collections);
    _downloadFactor = static_cast<int>(!groups.Images.empty()) + static_cast<int>(!groups.Videos.empty()) +
                      static_cast<int>(!groups.Audio.empty());
    _downloadComplete = 0;
    if (_downloadFactor == 0) {
        _waitingForDownload = false;
        return;
    }
    FileManager& files = FileManager::Instance();
    const float factor = static_cast<float>(_downloadFactor);
    auto progress = [this, factor](float p) { UpdateProgress(p / factor); };
    auto failed = [this, isDownloadInBg] { OnGroupFailed(isDownloadInBg); };
    if (!groups.Images.empty()) files.GetImage([this](const auto&) { OnGroupDone(); }, this, failed, progress, false, groups.Images);
    if (!groups.Videos.empty()) files.GetVideo([this](const auto&) { OnGroupDone(); }, this, failed, progress, false, groups.Videos);
    if (!groups.Audio.empty()) files.GetAudio([this](const auto&) { OnGroupDone(); }, this, failed, progress, false, groups.Audio);
}

void ConfigDownloadManager::OnGroupDone() {
    if (++_downloadComplete >= _downloadFactor) _waitingForDownload = false;
}

// A failed group is shown, then counted as done: the media are an extra, and the player is not
// kept on the splash screen for them.
void ConfigDownloadManager::OnGroupFailed(bool isDownloadInBg) {
    if (!isDownloadInBg) {
        Log::Info("file Retrieval error!!");
        const std::optional<std::string> text = LocalizedText::GetLocalizedText("OnDownloadInterrupt");
        ContentPrompts::Current().ShowToast(text.value_or(kDownloadFailedToast), 2.0f);
    }
    OnGroupDone();
}

}  // namespace game
