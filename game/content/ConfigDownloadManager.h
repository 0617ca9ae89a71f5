#pragma once
// The start-up of the first scene: fixes the frame rate, starts the configuration check with a
// progress display, and once the configuration is ready pre-downloads the media that the
// "OtherAppsData" configuration names (its pictures, videos and sounds, without decoding them).
// With the configuration ready it also fetches the voice-overs of the player's language.
// The pre-download starts on the frame after the configuration is ready, without a fixed wait.
// When that is done it raises OnPostDataDownload (a foreground start only) and then
// OnPostDataDownloadBG (every start), through which the scene moves on.
//
// The start-up never waits for ever: a media group that fails, a URL of an unknown kind among
// them (such as "a.v2.png"), or an "OtherAppsData" that does not read all count as done once
// their toast (a foreground start) has been shown.
//
// What the splash screen shows is kept here as SplashState (whether the loader is on, its text,
// the progress 0 to 100, the content version text, and whether start-up is done) and announced
// on OnSplashChanged, so the splash panel only has to mirror it. Changes are announced when
// something changed, so a download's per-frame progress does not rebuild texts every frame.

#include "engine/core/Channel.h"
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

#include <string>
#include <vector>

namespace game {

class ConfigDownloadManager : public engine::Component {
public:
    struct SplashState {
        bool LoaderOn = false;
        std::string LoaderText;   // "Loading", then the percentage ("50%")
        float Progress = 0;       // 0 to 100
        std::string VersionText;  // "Content Version: " + the stored version, once ready
        bool Done = false;        // the post-download handlers have been raised
    };

    static constexpr const char* kDownloadFailedToast = "Oops Download failed, please try again.";
    // The pattern that finds media addresses in the "OtherAppsData" collections.
    static constexpr const char* kMediaPattern = R"(\b(?:https?://|www\.)\S+(\.mp4|.mp3|.png|.jpg)\b)";

    bool AutoInitialize = true;
    bool InitializeInBg = false;
    engine::Channel<> OnPostDataDownload;
    engine::Channel<> OnPostDataDownloadBG;
    engine::Channel<> OnSplashChanged;

    const SplashState& Splash() const { return _splash; }
    bool IsWaitingForDownload() const { return _waitingForDownload; }

    void Initialize();
    void InitializeInBackground();
    void UpdateProgress(float percent);
    void DownloadInitialAssets(bool isDownloadInBg);

    // The media addresses in a collection's JSON text, grouped as the pre-download requests them
    // (by substring, case-sensitively: an address may fall into several groups, or none).
    struct MediaGroups {
        std::vector<std::string> Images, Videos, Audio;
    };
    static MediaGroups FindMedia(const std::string& collectionsJson);

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

private:
    engine::Routine FirstFrame();
    engine::Routine PostConfigDownload(bool isDownloadInBg);
    void OnConfigLoaded();
    void OnGroupDone();
    void OnGroupFailed(bool isDownloadInBg);
    void SetSplash(SplashState state);

    SplashState _splash;
    bool _waitingForDownload = true;
    bool _isInitializeSecondary = false;
    int _downloadFactor = 0;
    int _downloadComplete = 0;
};

}  // namespace game
