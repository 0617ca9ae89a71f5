#pragma once
// The games service of this build: a local player, a leaderboard and achievements kept in the
// folder `GamesService/` of the data folder, without any server.
//
// Sign-in outcomes are options (`silent`, `interactive`), so tests and the autopilot can take
// every path: a silent sign-in succeeds, asks for the interactive one (SIGN_IN_REQUIRED) or fails
// (ERROR); the interactive one succeeds, is cancelled, fails, or never answers. A successful
// sign-in is remembered across launches (`account.json`) until a sign-out, as a real client does.
// Answers come from the frame's network step after `answerSeconds`, never inside the call.
//
// The service keeps, per achievement id, the steps made and whether it is unlocked (an
// incremental achievement unlocks at its total), and per leaderboard the best `kTopScores`
// scores posted from this device. What the achievements and leaderboards are called and how many
// steps an achievement takes come from `Define` (the service's console, in a real one); unknown
// ids are kept all the same. Every change is written at the end of its frame with an atomic
// write, so a kill leaves the old or the new file; only the files that changed are written, and
// a call that changes nothing (a step past an achievement's total, a score below the kept ones)
// writes nothing. The files' text is built in a buffer kept from write to write, so a write in
// the middle of play allocates nothing. An unreadable file is logged, moved aside as
// `<name>.corrupt` and started afresh.
//
// A requested screen is open (`OpenScreen()`) until `CloseScreen()`; the overlay that draws it
// closes it when the player asks. With `autoCloseSeconds` above 0 it closes by itself.

#include "engine/core/Subsystem.h"
#include "engine/platform/Files.h"
#include "engine/platform/GamesService.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <vector>

namespace engine {

struct LocalGamesServiceOptions {
    enum class Silent { Success, SignInRequired, Error };
    enum class Interactive { Success, Canceled, Error, Never };

    std::filesystem::path folder;  // where the service's files live (created when missing)
    bool available = true;
    Silent silent = Silent::SignInRequired;
    Interactive interactive = Interactive::Success;
    std::string playerName = "Player";
    double answerSeconds = 0.2;
    double autoCloseSeconds = 0;  // 0: screens stay open until closed

    // Applies "key=value,..." with silent=success|required|error,
    // interactive=success|canceled|error|never and available=0|1. Returns an empty text, or what
    // is wrong; on a mistake nothing is applied.
    std::string Apply(std::string_view text);
};

struct AchievementDefinition {
    std::string id;
    std::string name;
    int totalSteps = 0;  // 0: unlocked at once, not incremental
};

class LocalGamesService final : public Subsystem, public GamesService {
public:
    static constexpr size_t kTopScores = 10;
    enum class Screen { None, Achievements, Leaderboards };

    struct AchievementRow {
        std::string name;
        int steps = 0;
        int totalSteps = 0;
        bool unlocked = false;
    };

    explicit LocalGamesService(LocalGamesServiceOptions options);
    ~LocalGamesService() override;
    LocalGamesService(const LocalGamesService&) = delete;
    LocalGamesService& operator=(const LocalGamesService&) = delete;

    void SetOptions(const LocalGamesServiceOptions& options);
    const LocalGamesServiceOptions& Options() const { return _options; }
    void Define(std::vector<AchievementDefinition> achievements, std::string leaderboardId, std::string leaderboardName);

    bool IsAvailable() const override { return _options.available; }
    void MakeAvailable(AvailabilityCallback onDone) override;
    std::optional<GamesAccount> LastSignedInAccount() const override { return _account; }
    void SilentSignIn(SignInCallback onAnswer) override;
    void InteractiveSignIn(SignInCallback onAnswer) override;
    void SignOut(DoneCallback onDone) override;
    void RevokeAccess(DoneCallback onDone) override;
    void CurrentPlayer(PlayerCallback onAnswer) override;
    void UnlockAchievement(std::string_view achievementId) override;
    void IncrementAchievement(std::string_view achievementId, int steps) override;
    void SubmitScore(std::string_view leaderboardId, int64_t score, std::string_view scoreTag) override;
    void ShowAchievementsScreen(ScreenCallback onOpened) override;
    void ShowLeaderboardsScreen(ScreenCallback onOpened) override;
    void SetPopupGravity(int gravity) override { _popupGravity = gravity; }

    int PopupGravity() const { return _popupGravity; }
    Screen OpenScreen() const { return _screen; }
    void CloseScreen() { _screen = Screen::None; }
    const std::string& LeaderboardName() const { return _leaderboardName; }
    // The best scores of the defined leaderboard, best first.
    const std::vector<int64_t>& TopScores() const;
    const std::vector<int64_t>& TopScores(std::string_view leaderboardId) const;
    // The defined achievements in their order, then any other id the game reported.
    std::vector<AchievementRow> Achievements() const;

    void OnPoll() override;
    void OnEndFrame() override;
    void OnShutdown() override;

private:
    struct AchievementState {
        int steps = 0;
        bool unlocked = false;
    };
    struct Answer {
        double at;
        uint64_t frame;
        std::function<void()> run;
    };

    // The service's files, one writer each.
    struct Writers {
        explicit Writers(const std::filesystem::path& folder);
        AtomicFileWriter account;
        AtomicFileWriter achievements;
        AtomicFileWriter leaderboards;
    };

    AchievementState& StateOf(std::string_view id);
    void Later(std::function<void()> run);
    void SignedIn();
    void Load();
    void Save();
    void Write(const AtomicFileWriter& file);
    const AchievementDefinition* Definition(std::string_view id) const;

    LocalGamesServiceOptions _options;
    Writers _writers;
    std::string _text;  // a file's text as it is written
    std::vector<AchievementDefinition> _definitions;
    std::string _leaderboardId;
    std::string _leaderboardName;
    std::optional<GamesAccount> _account;
    std::map<std::string, AchievementState, std::less<>> _achievements;
    std::map<std::string, std::vector<int64_t>, std::less<>> _scores;
    std::vector<Answer> _answers;
    std::vector<Answer> _running;
    Screen _screen = Screen::None;
    double _screenOpenedAt = 0;
    int _popupGravity = 0;
    uint64_t _frame = 0;
    double _now = 0;
    // What changed since the last write, by file.
    bool _accountDirty = false;
    bool _achievementsDirty = false;
    bool _scoresDirty = false;
};

}  // namespace engine
