/*
 * Simulates an advert network inside the process, with no real adverts or server behind it. Load
 * requests become timed jobs, and outcomes become notes that are queued instead of being sent to
 * the listeners directly. OnPoll drives everything: it advances the clock and the playing advert,
 * resolves the jobs that are due, then delivers the notes queued before this poll. Listeners are
 * therefore called only from OnPoll, and not from inside the request that caused the note. Chances
 * of no fill or a failed show come from one seeded generator, so the same seed and the same order
 * of calls give the same outcomes.
 */
#include "engine/platform/LocalAdNetwork.h"

#include "engine/time/Time.h"
#include "engine/util/Log.h"
#include "engine/util/OptionList.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine {

namespace {

constexpr const char* kNoFill = "No Fill";
constexpr const char* kNotInitialized = "Ad network not initialised";
constexpr const char* kShowFailed = "Show failed";
constexpr const char* kNotReady = "No advert loaded";

// Accepts the text only if the whole of it is one finite number: "0.5" passes, while "0.5s" leaves
// characters over and an empty text fails to parse. The finite check is needed because from_chars
// also reads "inf" and "nan".
bool ParseDouble(std::string_view text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

}  // namespace

// Changes are collected in a copy and taken over only if there is no complaint, so one bad entry
// leaves all the current options as they were. Returns the complaint, or an empty string on
// success.
std::string LocalAdNetworkOptions::Apply(std::string_view text) {
    LocalAdNetworkOptions next = *this;
    std::string complaint = ForEachOption(text, [&next](std::string_view key, std::string_view valueText) -> std::string {
        double value = 0;
        if (!ParseDouble(valueText, value)) return "'" + std::string(key) + "=" + std::string(valueText) + "' needs a number";
        if (key == "fill" || key == "fail") {
            if (value < 0 || value > 1) return std::string(key) + " is a chance from 0 to 1";
            (key == "fill" ? next.fill : next.fail) = value;
        } else if (key == "load" || key == "length") {
            if (value < 0) return std::string(key) + " is a number of seconds of 0 or more";
            (key == "load" ? next.loadSeconds : next.adSeconds) = value;
        } else if (key == "retry") {
            // Zero must stay out: with no fill, Resolve would queue a retry that is due at once,
            // and the job loop in OnPoll would pick it up again in the same pass, without end
            // while the draws fail.
            if (value <= 0) return "retry is a number of seconds above 0";
            next.retrySeconds = value;
        } else {
            return "unknown key '" + std::string(key) + "' (fill, fail, load, length, retry)";
        }
        return {};
    });
    if (complaint.empty()) *this = next;
    return complaint;
}

LocalAdNetwork::LocalAdNetwork(LocalAdNetworkOptions options)
    : _options(options), _state(options.seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {
    _notes.reserve(32);
    _delivering.reserve(32);
    _jobs.reserve(8);
    _listeners.reserve(4);
    Install(this);
}

LocalAdNetwork::~LocalAdNetwork() {
    // Another network may have been installed since; that one must stay in place.
    if (Current() == this) Install(nullptr);
}

// The generator keeps its position, so a different seed in the new options does not restart the
// draws. Jobs already queued keep their due times.
void LocalAdNetwork::SetOptions(const LocalAdNetworkOptions& options) {
    const uint64_t state = _state;
    _options = options;
    _state = state;
}

void LocalAdNetwork::AddListener(AdNetworkListener* listener) {
    if (std::find(_listeners.begin(), _listeners.end(), listener) == _listeners.end()) _listeners.push_back(listener);
}

void LocalAdNetwork::RemoveListener(AdNetworkListener* listener) {
    // Nulled rather than erased: a notification may be walking the list right now.
    std::replace(_listeners.begin(), _listeners.end(), listener, static_cast<AdNetworkListener*>(nullptr));
}

void LocalAdNetwork::ValidateIntegration() {
    Log::Info("Local ad network: integration valid (rewarded video, interstitial, banner)");
}

// Holds back only the playing advert. The clock and the queued loads run on while paused.
void LocalAdNetwork::OnApplicationPause(bool paused) { _paused = paused; }

void LocalAdNetwork::Init(std::string_view appKey, std::span<const AdUnit> units) {
    if (appKey.empty()) {
        Log::Error("Local ad network: no app key, not initialised");
        return;
    }
    _initialized = true;
    for (AdUnit unit : units) {
        // Only rewarded video loads by itself; interstitials and banners wait for their load
        // calls. The checks keep a repeated Init from queuing a second load.
        if (unit == AdUnit::RewardedVideo && !_rewardedReady && !HasJob(Job::LoadRewarded)) {
            Schedule(Job::LoadRewarded, _options.loadSeconds);
        }
    }
}

void LocalAdNetwork::SetUserId(std::string_view userId) { _userId = userId; }

void LocalAdNetwork::ShowRewardedVideo(std::string_view placement) {
    if (!_initialized || !IsRewardedVideoAvailable()) {
        Post(Note::RewardedShowFailed, _initialized ? kNotReady : kNotInitialized);
        return;
    }
    // A failed show does not use up the advert: it stays ready and can be shown again.
    if (Draw(_options.fail)) {
        Post(Note::RewardedShowFailed, kShowFailed);
        return;
    }
    _playback = {AdPlayback::Kind::RewardedVideo, _options.adSeconds, 0.0, false};
    _playbackPlacement = placement;
    // Kept apart from the playback placement, which EndPlayback clears. The reward note is
    // delivered a poll after it is posted, and by then the advert may already be closed.
    _rewardPlacement = placement;
    Post(Note::RewardedStarted);
    SetRewardedReady(false);
}

void LocalAdNetwork::LoadInterstitial() {
    if (!_initialized) {
        Post(Note::InterstitialLoadFailed, kNotInitialized);
        return;
    }
    // A load while one is ready answers ready again; one already under way answers once more.
    Schedule(Job::LoadInterstitial, _interstitialReady ? 0.0 : _options.loadSeconds);
}

// Unlike a rewarded video, an interstitial is not reloaded after it closes; the game has to call
// LoadInterstitial again.
void LocalAdNetwork::ShowInterstitial(std::string_view placement) {
    if (!_initialized || !IsInterstitialReady()) {
        Post(Note::InterstitialShowFailed, _initialized ? kNotReady : kNotInitialized);
        return;
    }
    if (Draw(_options.fail)) {
        Post(Note::InterstitialShowFailed, kShowFailed);
        return;
    }
    _playback = {AdPlayback::Kind::Interstitial, _options.adSeconds, 0.0, false};
    _playbackPlacement = placement;
    _interstitialReady = false;
    Post(Note::InterstitialShown);
}

void LocalAdNetwork::LoadBanner(BannerPosition position, std::string_view placement) {
    if (!_initialized) {
        Post(Note::BannerLoadFailed, kNotInitialized);
        return;
    }
    _bannerPosition = position;
    _bannerPlacement = placement;
    // Loaded hidden: the game shows a banner when it wants one, and hides each one as it loads;
    // one shown by the load itself would flash for a frame.
    _bannerVisible = false;
    Schedule(Job::LoadBanner, _options.loadSeconds);
}

// May be called while the load is still under way: Resolve leaves this flag alone, so the request
// to show is kept.
void LocalAdNetwork::DisplayBanner() { _bannerVisible = true; }
void LocalAdNetwork::HideBanner() { _bannerVisible = false; }

void LocalAdNetwork::DestroyBanner() {
    _bannerLoaded = false;
    _bannerVisible = false;
}

void LocalAdNetwork::Close() {
    if (!_playback.IsShowing()) return;
    // Read before EndPlayback, which resets the kind.
    const bool rewarded = _playback.kind == AdPlayback::Kind::RewardedVideo;
    EndPlayback();
    if (rewarded) {
        Post(Note::RewardedClosed);
        // Closing early still queues the next video, but gives no reward, because the reward is
        // posted only by OnPoll once the advert has run its length.
        Schedule(Job::LoadRewarded, _options.loadSeconds);
    } else {
        Post(Note::InterstitialClosed);
    }
}

void LocalAdNetwork::ClickAdvert() {
    if (_playback.kind == AdPlayback::Kind::Interstitial) Post(Note::InterstitialClicked);
}

void LocalAdNetwork::ClickBanner() {
    if (IsBannerVisible()) Post(Note::BannerClicked);
}

void LocalAdNetwork::OnPoll() {
    ++_frame;
    const double dt = Time::UnscaledDeltaTime();
    _now += dt;
    if (_playback.IsShowing() && !_paused) {
        _playback.elapsed += dt;
        // The flag limits the reward to one per playback, since an advert without auto-close stays
        // ended over many polls. Posting it before the Close below puts the reward ahead of the
        // closed note.
        if (_playback.HasEnded() && _playback.kind == AdPlayback::Kind::RewardedVideo && !_playback.rewarded) {
            _playback.rewarded = true;
            Post(Note::RewardedRewarded);
        }
        if (_playback.HasEnded() && _options.autoClose) Close();
    }
    // Walked by index because Resolve can append to the list. A job appended with no delay is
    // resolved in this same pass.
    for (size_t i = 0; i < _jobs.size();) {
        if (_jobs[i].at <= _now) {
            const Job job = _jobs[i].job;
            // Removed before it is resolved, so that HasJob in Resolve does not find the job
            // itself and skip the retry.
            _jobs.erase(_jobs.begin() + static_cast<std::ptrdiff_t>(i));
            Resolve(job);
        } else {
            ++i;
        }
    }
    // Notes posted while these are delivered wait for the next frame.
    _delivering.clear();
    for (size_t i = 0; i < _notes.size();) {
        // Notes posted earlier in this poll are stamped for the next one and stay queued. The due
        // ones are copied out in order because a listener may post more and so grow the queue
        // during delivery.
        if (_notes[i].frame <= _frame) {
            _delivering.push_back(_notes[i]);
            _notes.erase(_notes.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    for (const PendingNote& note : _delivering) Deliver(note);
    _listeners.erase(std::remove(_listeners.begin(), _listeners.end(), nullptr), _listeners.end());
}

void LocalAdNetwork::OnShutdown() {
    _notes.clear();
    _jobs.clear();
}

// Stamped for the next poll: a note posted after poll 7 carries 8 and goes out in poll 8, while
// one posted during poll 8 goes out in poll 9.
void LocalAdNetwork::Post(Note note, const char* error) { _notes.push_back({note, _frame + 1, error}); }

void LocalAdNetwork::Schedule(Job job, double delay) { _jobs.push_back({job, _now + delay}); }

bool LocalAdNetwork::HasJob(Job job) const {
    return std::any_of(_jobs.begin(), _jobs.end(), [job](const PendingJob& j) { return j.job == job; });
}

bool LocalAdNetwork::Draw(double chance) {
    // splitmix64: small, fast and the same on every platform.
    uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 53 bits are scaled by 2^-53, which gives a value from 0 up to but not including 1.
    // With the strict comparison, a chance of 0 never succeeds and a chance of 1 always does.
    const double u = static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
    return u < chance;
}

void LocalAdNetwork::Resolve(Job job) {
    switch (job) {
        case Job::LoadBanner:
            if (Draw(_options.fill)) {
                _bannerLoaded = true;
                Post(Note::BannerLoaded);
            } else {
                Post(Note::BannerLoadFailed, kNoFill);
            }
            break;
        case Job::LoadInterstitial:
            // An advert that is already ready answers without a draw, so a repeated load can
            // neither lose it nor shift the random sequence.
            if (_interstitialReady || Draw(_options.fill)) {
                _interstitialReady = true;
                Post(Note::InterstitialReady);
            } else {
                Post(Note::InterstitialLoadFailed, kNoFill);
            }
            break;
        case Job::LoadRewarded:
            // A load that comes due while a rewarded video is playing is dropped; Close queues a
            // new one.
            if (_rewardedReady || _playback.kind == AdPlayback::Kind::RewardedVideo) break;
            if (Draw(_options.fill)) {
                SetRewardedReady(true);
            } else if (!HasJob(Job::LoadRewarded)) {
                Schedule(Job::LoadRewarded, _options.retrySeconds);
            }
            break;
    }
}

void LocalAdNetwork::SetRewardedReady(bool ready) {
    // Listeners hear of changes only, so setting the same value again posts nothing.
    if (_rewardedReady == ready) return;
    _rewardedReady = ready;
    Post(ready ? Note::RewardedAvailable : Note::RewardedUnavailable);
}

void LocalAdNetwork::EndPlayback() {
    _playback = {};
    _playbackPlacement.clear();
}

void LocalAdNetwork::Deliver(const PendingNote& n) {
    // The index and the size are checked afresh on each step because a callback may add a
    // listener, which can move the list; the new listener then gets this note too. Removed ones
    // are null until OnPoll clears them out after delivery.
    for (size_t i = 0; i < _listeners.size(); ++i) {
        AdNetworkListener* l = _listeners[i];
        if (!l) continue;
        switch (n.note) {
            case Note::BannerLoaded: l->OnBannerAdLoaded(); break;
            case Note::BannerLoadFailed: l->OnBannerAdLoadFailed(n.error); break;
            case Note::BannerClicked: l->OnBannerAdClicked(); break;
            case Note::InterstitialReady: l->OnInterstitialAdReady(); break;
            case Note::InterstitialLoadFailed: l->OnInterstitialAdLoadFailed(n.error); break;
            case Note::InterstitialShown: l->OnInterstitialAdShowSucceeded(); break;
            case Note::InterstitialShowFailed: l->OnInterstitialAdShowFailed(n.error); break;
            case Note::InterstitialClicked: l->OnInterstitialAdClicked(); break;
            case Note::InterstitialClosed: l->OnInterstitialAdClosed(); break;
            case Note::RewardedAvailable: l->OnRewardedVideoAvailabilityChanged(true); break;
            case Note::RewardedUnavailable: l->OnRewardedVideoAvailabilityChanged(false); break;
            case Note::RewardedStarted: l->OnRewardedVideoAdStarted(); break;
            case Note::RewardedRewarded: l->OnRewardedVideoAdRewarded(_rewardPlacement); break;
            case Note::RewardedShowFailed: l->OnRewardedVideoAdShowFailed(n.error); break;
            case Note::RewardedClosed: l->OnRewardedVideoAdClosed(); break;
        }
    }
}

}  // namespace engine
