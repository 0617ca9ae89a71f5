#pragma once
// The ad network of this build: behaves like a mediation SDK without reaching any server.
//
// Loads take `loadSeconds` and are filled with probability `fill` (else "No Fill"); a show fails
// with probability `fail` (the advert is then not played and stays loaded). A shown interstitial
// or rewarded video plays for `adSeconds`; a rewarded video earns its reward when it has played to
// its end. Every draw comes from the network's own generator, seeded at construction, so a seed
// replays the same fills and failures and the game's own random stream is not disturbed.
//
// Time is the frame's unscaled time (fixed 1/60 s per frame headless), so adverts keep playing
// while the game is paused behind them. Notifications are queued and delivered from the frame's
// network step (`OnPoll`), at the earliest in the frame after the call: never inside a call.
//
// What is playing is public (`Playback()`, `IsBannerVisible()`) for the overlay that draws it;
// the overlay reports the player's close and click. With `autoClose` (headless, autopilot) an
// advert closes itself when it has played to its end. The network draws nothing itself.
//
// Rewarded videos load by themselves after `Init`, and again after each show; a load without
// fill is retried after `retrySeconds`, as real networks do.

#include "engine/core/Subsystem.h"
#include "engine/platform/AdNetwork.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct LocalAdNetworkOptions {
    double fill = 1.0;         // chance that a load finds an advert
    double fail = 0.0;         // chance that a show fails
    double loadSeconds = 0.5;  // time a load takes
    double adSeconds = 5.0;    // time an advert plays
    double retrySeconds = 5.0; // rewarded reload after a load without fill
    bool autoClose = false;    // an advert closes itself once played to its end
    uint64_t seed = 1;

    // Applies "key=value,key=value" with the keys fill, fail (0..1), load, length (seconds,
    // >= 0) and retry (seconds, > 0). Returns an empty text, or what is wrong; on a mistake
    // nothing is applied.
    std::string Apply(std::string_view text);
};

// The advert on the screen, if any.
struct AdPlayback {
    enum class Kind { None, Interstitial, RewardedVideo };
    Kind kind = Kind::None;
    double length = 0;    // seconds the advert plays
    double elapsed = 0;   // seconds played so far
    bool rewarded = false; // a rewarded video has played to its end

    bool IsShowing() const { return kind != Kind::None; }
    bool HasEnded() const { return elapsed >= length; }
    double Remaining() const { return elapsed >= length ? 0.0 : length - elapsed; }
};

class LocalAdNetwork final : public Subsystem, public AdNetwork {
public:
    explicit LocalAdNetwork(LocalAdNetworkOptions options);
    ~LocalAdNetwork() override;
    LocalAdNetwork(const LocalAdNetwork&) = delete;
    LocalAdNetwork& operator=(const LocalAdNetwork&) = delete;

    const LocalAdNetworkOptions& Options() const { return _options; }
    // Changes fill, failures and lengths from now on (the generator keeps its place).
    void SetOptions(const LocalAdNetworkOptions& options);

    void AddListener(AdNetworkListener* listener) override;
    void RemoveListener(AdNetworkListener* listener) override;
    void ValidateIntegration() override;
    void OnApplicationPause(bool paused) override;
    void Init(std::string_view appKey, std::span<const AdUnit> units) override;
    void SetUserId(std::string_view userId) override;
    bool IsRewardedVideoAvailable() const override { return _rewardedReady && !_playback.IsShowing(); }
    void ShowRewardedVideo(std::string_view placement) override;
    void LoadInterstitial() override;
    bool IsInterstitialReady() const override { return _interstitialReady && !_playback.IsShowing(); }
    void ShowInterstitial(std::string_view placement) override;
    void LoadBanner(BannerPosition position, std::string_view placement) override;
    void DisplayBanner() override;
    void HideBanner() override;
    void DestroyBanner() override;

    bool IsInitialized() const { return _initialized; }
    const std::string& UserId() const { return _userId; }
    const AdPlayback& Playback() const { return _playback; }
    const std::string& PlaybackPlacement() const { return _playbackPlacement; }
    bool IsBannerLoaded() const { return _bannerLoaded; }
    bool IsBannerVisible() const { return _bannerLoaded && _bannerVisible; }
    BannerPosition GetBannerPosition() const { return _bannerPosition; }

    // The player closes the advert on the screen (before its end a rewarded video earns nothing).
    void Close();
    // The player taps the advert on the screen, or the banner.
    void ClickAdvert();
    void ClickBanner();

    void OnPoll() override;
    void OnShutdown() override;

private:
    enum class Note : uint8_t {
        BannerLoaded, BannerLoadFailed, BannerClicked,
        InterstitialReady, InterstitialLoadFailed, InterstitialShown, InterstitialShowFailed,
        InterstitialClicked, InterstitialClosed,
        RewardedAvailable, RewardedUnavailable, RewardedStarted, RewardedRewarded, RewardedShowFailed,
        RewardedClosed,
    };
    // A load or a reload that resolves at a time.
    enum class Job : uint8_t { LoadBanner, LoadInterstitial, LoadRewarded };
    struct PendingNote {
        Note note;
        uint64_t frame;  // delivered from this frame on
        const char* error;
    };
    struct PendingJob {
        Job job;
        double at;
    };

    void Post(Note note, const char* error = "");
    void Schedule(Job job, double delay);
    bool Draw(double chance);
    void Resolve(Job job);
    void SetRewardedReady(bool ready);
    void Deliver(const PendingNote& note);
    void EndPlayback();
    bool HasJob(Job job) const;

    LocalAdNetworkOptions _options;
    uint64_t _state;
    std::vector<AdNetworkListener*> _listeners;
    std::vector<PendingNote> _notes;
    std::vector<PendingNote> _delivering;
    std::vector<PendingJob> _jobs;
    uint64_t _frame = 0;
    double _now = 0;
    bool _initialized = false;
    bool _paused = false;
    std::string _userId;
    bool _rewardedReady = false;
    bool _interstitialReady = false;
    bool _bannerLoaded = false;
    bool _bannerVisible = false;
    BannerPosition _bannerPosition = BannerPosition::Bottom;
    std::string _bannerPlacement;
    AdPlayback _playback;
    std::string _playbackPlacement;
    std::string _rewardPlacement;  // kept for the reward notification after the close
};

}  // namespace engine
