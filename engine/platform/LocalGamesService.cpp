/*
 * Plays the part of an online games service with sign-in, achievements and leaderboards, all kept
 * in three JSON files in one folder. Requests that answer through a callback are queued by Later
 * and run from OnPoll in a later frame, while unlocks, steps and scores change the state in memory
 * at once, and only when an account is signed in. Each change raises a dirty flag for its file;
 * Save, called at the end of the frame, at shutdown and on destruction, writes the flagged ones.
 * Load fills the state once, in the constructor.
 */
#include "engine/platform/LocalGamesService.h"

#include "engine/platform/Files.h"
#include "engine/time/Time.h"
#include "engine/util/Log.h"
#include "engine/util/OptionList.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>

namespace engine {

namespace {

using nlohmann::json;

constexpr const char* kAccountFile = "account.json";
constexpr const char* kAchievementsFile = "achievements.json";
constexpr const char* kLeaderboardsFile = "leaderboards.json";

// The file's JSON object; a missing file is an empty object, an unreadable one is logged, moved
// aside and read as empty, so the next write does not destroy what someone may want back.
json ReadObject(const std::filesystem::path& path) {
    if (!Files::Exists(path)) return json::object();
    const auto text = Files::ReadText(path);
    // With exceptions turned off, parse returns a discarded value for bad text, and a failed read
    // gives null. Neither is an object, so both end up below, as does valid JSON of another kind,
    // such as an array.
    json j = text ? json::parse(text.value, nullptr, false) : json();
    if (j.is_object()) return j;
    Log::Warning("Games service: {} unreadable, starting afresh", path.string());
    auto corrupt = path;
    corrupt += ".corrupt";
    Files::Move(path, corrupt);
    return json::object();
}

// JSON text as the reader above reads it back (compact, keys in order), appended to `out`
// without allocating beyond its capacity.
void AppendText(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                // The named escapes are handled above, so this is for the other control
                // characters. They fit in two hex digits: 0x1f becomes 1 and f after the fixed
                // zeros.
                if (static_cast<unsigned char>(c) < 0x20) {
                    out += "\\u00";
                    out += kHex[(c >> 4) & 0xf];
                    out += kHex[c & 0xf];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

void AppendNumber(std::string& out, int64_t value) {
    // The longest value, the smallest int64_t, takes 20 characters with its sign, so the
    // conversion cannot run out of room.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

// Room for the files' text of a long-played service: larger ones grow the buffer once.
constexpr size_t kTextCapacity = 4096;

}  // namespace

std::string LocalGamesServiceOptions::Apply(std::string_view text) {
    // Options are set on a copy that replaces this object only when there is no complaint. If
    // silent is set to error and available then to 2, the text about available is returned and
    // silent keeps its former value.
    LocalGamesServiceOptions next = *this;
    std::string complaint = ForEachOption(text, [&next](std::string_view key, std::string_view value) -> std::string {
        if (key == "silent") {
            if (value == "success") next.silent = Silent::Success;
            else if (value == "required") next.silent = Silent::SignInRequired;
            else if (value == "error") next.silent = Silent::Error;
            else return "silent is success, required or error";
        } else if (key == "interactive") {
            if (value == "success") next.interactive = Interactive::Success;
            else if (value == "canceled") next.interactive = Interactive::Canceled;
            else if (value == "error") next.interactive = Interactive::Error;
            else if (value == "never") next.interactive = Interactive::Never;
            else return "interactive is success, canceled, error or never";
        } else if (key == "available") {
            if (value == "1") next.available = true;
            else if (value == "0") next.available = false;
            else return "available is 0 or 1";
        } else {
            return "unknown key '" + std::string(key) + "' (silent, interactive, available)";
        }
        return {};
    });
    if (complaint.empty()) *this = next;
    return complaint;
}

// Each writer is tied to its path here, which is why a change of folder needs a new set.
LocalGamesService::Writers::Writers(const std::filesystem::path& folder)
    : account(folder / kAccountFile), achievements(folder / kAchievementsFile), leaderboards(folder / kLeaderboardsFile) {}

LocalGamesService::LocalGamesService(LocalGamesServiceOptions options)
    : _options(std::move(options)), _writers(_options.folder) {
    _text.reserve(kTextCapacity);
    if (auto made = Files::CreateFolders(_options.folder); !made) Log::Warning("Games service: {}", made.error);
    // Loading comes before Install, so whoever finds the service through Current sees the saved
    // state. It raises no dirty flag, so starting up rewrites nothing.
    Load();
    Install(this);
}

LocalGamesService::~LocalGamesService() {
    // Catches changes made since the last end of frame; without any, no file is written.
    Save();
    if (Current() == this) Install(nullptr);
}

void LocalGamesService::SetOptions(const LocalGamesServiceOptions& options) {
    const bool moved = options.folder != _options.folder;
    // Queued answers read the options when they run, so a change here also affects requests
    // already made. Their due time was fixed when they were queued.
    _options = options;
    // Only the writers move: the state in memory stays as it is, and nothing is read from the new
    // folder.
    if (moved) _writers = Writers(_options.folder);
}

void LocalGamesService::Define(std::vector<AchievementDefinition> achievements, std::string leaderboardId,
                               std::string leaderboardName) {
    _definitions = std::move(achievements);
    _leaderboardId = std::move(leaderboardId);
    _leaderboardName = std::move(leaderboardName);
    // Each defined achievement has its state from now on: its first step in the middle of a run
    // allocates nothing.
    for (const AchievementDefinition& d : _definitions) _achievements.try_emplace(d.id);
}

void LocalGamesService::MakeAvailable(AvailabilityCallback onDone) {
    Later([this, onDone = std::move(onDone)] {
        if (onDone) onDone(_options.available);
    });
}

void LocalGamesService::SilentSignIn(SignInCallback onAnswer) {
    Later([this, onAnswer = std::move(onAnswer)] {
        SignInAnswer answer;
        switch (_options.silent) {
            case LocalGamesServiceOptions::Silent::Success:
                // Must come before the answer is built, which dereferences _account.
                SignedIn();
                answer = {true, GamesStatus::Success, *_account, {}};
                break;
            case LocalGamesServiceOptions::Silent::SignInRequired:
                answer = {false, GamesStatus::SignInRequired, {}, "Sign-in required"};
                break;
            case LocalGamesServiceOptions::Silent::Error:
                answer = {false, GamesStatus::Error, {}, "Games service error"};
                break;
        }
        if (onAnswer) onAnswer(answer);
    });
}

void LocalGamesService::InteractiveSignIn(SignInCallback onAnswer) {
    // Nothing is queued, so the callback is dropped without being called.
    if (_options.interactive == LocalGamesServiceOptions::Interactive::Never) return;  // the screen hangs
    Later([this, onAnswer = std::move(onAnswer)] {
        SignInAnswer answer;
        switch (_options.interactive) {
            case LocalGamesServiceOptions::Interactive::Success:
                SignedIn();
                answer = {true, GamesStatus::Success, *_account, {}};
                break;
            case LocalGamesServiceOptions::Interactive::Canceled:
                answer = {false, GamesStatus::Canceled, {}, "Sign-in cancelled by the player"};
                break;
            case LocalGamesServiceOptions::Interactive::Error:
            // Reached when the options change to Never after the request was queued; the caller
            // then gets an error as its answer.
            case LocalGamesServiceOptions::Interactive::Never:
                answer = {false, GamesStatus::Error, {}, "Games service error"};
                break;
        }
        if (onAnswer) onAnswer(answer);
    });
}

void LocalGamesService::SignedIn() {
    // An account loaded from disk or signed in earlier is kept with its own name, and its file is
    // not written again.
    if (_account) return;
    _account = GamesAccount{"local-player", "", _options.playerName};
    _accountDirty = true;
}

void LocalGamesService::SignOut(DoneCallback onDone) {
    Later([this, onDone = std::move(onDone)] {
        // Signing out twice writes the file once. Save then writes an empty object, which Load
        // reads as signed out because it has no id. Achievements and scores are not touched.
        if (_account) _accountDirty = true;
        _account.reset();
        if (onDone) onDone();
    });
}

void LocalGamesService::RevokeAccess(DoneCallback onDone) { SignOut(std::move(onDone)); }

void LocalGamesService::CurrentPlayer(PlayerCallback onAnswer) {
    Later([this, onAnswer = std::move(onAnswer)] {
        if (!onAnswer) return;
        if (!_account) {
            onAnswer(nullptr, "Not signed in");
            return;
        }
        // The player lives on the stack of this answer, so the callback must copy what it wants to
        // keep; the pointer is dead once it returns.
        const GamesPlayer player{_account->id, "Runner", _account->displayName, "", "", false, false};
        onAnswer(&player, {});
    });
}

const AchievementDefinition* LocalGamesService::Definition(std::string_view id) const {
    for (const auto& d : _definitions) {
        if (d.id == id) return &d;
    }
    // Null tells callers that the id has only a saved state: IncrementAchievement then knows no
    // total, and Achievements lists the id in place of a name.
    return nullptr;
}

LocalGamesService::AchievementState& LocalGamesService::StateOf(std::string_view id) {
    // Looked up before it is made: a known id (every defined one) costs no allocation.
    if (auto it = _achievements.find(id); it != _achievements.end()) return it->second;
    return _achievements[std::string(id)];
}

void LocalGamesService::UnlockAchievement(std::string_view achievementId) {
    if (!_account) return;
    AchievementState& state = StateOf(achievementId);
    // A repeated unlock leaves the flag down, so it costs no write. The step count is not raised
    // to the total here.
    if (state.unlocked) return;
    state.unlocked = true;
    _achievementsDirty = true;
}

void LocalGamesService::IncrementAchievement(std::string_view achievementId, int steps) {
    if (!_account || steps <= 0) return;
    AchievementState& state = StateOf(achievementId);
    const AchievementDefinition* definition = Definition(achievementId);
    const int total = definition ? definition->totalSteps : 0;
    const AchievementState before = state;
    // With a total of 10 and 8 steps done, 5 more give 10 rather than 13, and the next line
    // unlocks. Without a definition or a total, steps add up with no upper limit and do not
    // unlock.
    state.steps = total > 0 ? std::min(total, state.steps + steps) : state.steps + steps;
    if (total > 0 && state.steps >= total) state.unlocked = true;
    // Further steps on a finished achievement change nothing, so they cause no write.
    if (state.steps != before.steps || state.unlocked != before.unlocked) _achievementsDirty = true;
}

void LocalGamesService::SubmitScore(std::string_view leaderboardId, int64_t score, std::string_view /*scoreTag*/) {
    if (!_account) return;
    auto it = _scores.find(leaderboardId);
    if (it == _scores.end()) {
        it = _scores.emplace(std::string(leaderboardId), std::vector<int64_t>{}).first;
        // One place more than the board keeps, because a new score is inserted before the last one
        // is cut off. A full board therefore takes scores without allocating.
        it->second.reserve(kTopScores + 1);
    }
    auto& scores = it->second;
    // A score no better than a full board's last is not kept (an equal one ranks after it).
    if (scores.size() >= kTopScores && score <= scores.back()) return;
    // The board is sorted from high to low, and the search relies on that. On a board of 900, 700
    // and 500 with room left, another 700 goes to index 2, behind its equal; duplicates are kept.
    scores.insert(std::upper_bound(scores.begin(), scores.end(), score, std::greater<>()), score);
    if (scores.size() > kTopScores) scores.resize(kTopScores);
    _scoresDirty = true;
}

void LocalGamesService::ShowAchievementsScreen(ScreenCallback onOpened) {
    Later([this, onOpened = std::move(onOpened)] {
        if (!_account) {
            if (onOpened) onOpened(false, "Not signed in");
            return;
        }
        _screen = Screen::Achievements;
        // The time counts from the answer, not from the request, so the answer delay does not
        // shorten the automatic close. The screen is set before the callback, which can already
        // see it open.
        _screenOpenedAt = _now;
        if (onOpened) onOpened(true, {});
    });
}

void LocalGamesService::ShowLeaderboardsScreen(ScreenCallback onOpened) {
    Later([this, onOpened = std::move(onOpened)] {
        if (!_account) {
            if (onOpened) onOpened(false, "Not signed in");
            return;
        }
        _screen = Screen::Leaderboards;
        _screenOpenedAt = _now;
        if (onOpened) onOpened(true, {});
    });
}

const std::vector<int64_t>& LocalGamesService::TopScores() const { return TopScores(_leaderboardId); }

const std::vector<int64_t>& LocalGamesService::TopScores(std::string_view leaderboardId) const {
    // Returning a reference needs an object that outlives the call, so unknown boards share this
    // empty one.
    static const std::vector<int64_t> kNone;
    const auto it = _scores.find(leaderboardId);
    return it == _scores.end() ? kNone : it->second;
}

std::vector<LocalGamesService::AchievementRow> LocalGamesService::Achievements() const {
    std::vector<AchievementRow> rows;
    auto stateOf = [&](std::string_view id) {
        const auto it = _achievements.find(id);
        return it == _achievements.end() ? AchievementState{} : it->second;
    };
    for (const auto& d : _definitions) {
        const AchievementState s = stateOf(d.id);
        rows.push_back({d.name, s.steps, d.totalSteps, s.unlocked});
    }
    // States without a definition, such as ids saved before the definitions changed, follow the
    // defined ones with their id as name and a total of 0.
    for (const auto& [id, s] : _achievements) {
        if (!Definition(id)) rows.push_back({id, s.steps, 0, s.unlocked});
    }
    return rows;
}

void LocalGamesService::Later(std::function<void()> run) {
    // Both conditions must hold. A request made in frame 7 at 2.0 seconds with a delay of 0.3 is
    // due from frame 8 and from 2.3 seconds; with a delay of 0 the frame number still keeps the
    // callback out of the caller's own call.
    _answers.push_back({_now + _options.answerSeconds, _frame + 1, std::move(run)});
}

void LocalGamesService::OnPoll() {
    ++_frame;
    _now += Time::UnscaledDeltaTime();
    // Checked before the answers run, so a screen opened in this frame is first looked at in the
    // next. A limit of 0 or less leaves it open.
    if (_screen != Screen::None && _options.autoCloseSeconds > 0 && _now - _screenOpenedAt >= _options.autoCloseSeconds) {
        CloseScreen();
    }
    // Answers that queue further answers wait for a later frame.
    _running.clear();
    for (size_t i = 0; i < _answers.size();) {
        if (_answers[i].frame <= _frame && _answers[i].at <= _now) {
            _running.push_back(std::move(_answers[i]));
            // The next answer slides into this index, so i stays put. Erasing in place also keeps
            // the remaining answers in the order they were asked.
            _answers.erase(_answers.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    // Run from a separate list, because a callback may call Later, and growing _answers during a
    // loop over it would invalidate the loop.
    for (auto& answer : _running) answer.run();
    _running.clear();
}

// However many changes a frame makes, each file is written at most once for them here.
void LocalGamesService::OnEndFrame() { Save(); }

void LocalGamesService::OnShutdown() {
    // Open requests are dropped and their callbacks are not called.
    _answers.clear();
    Save();
}

void LocalGamesService::Load() {
    const json account = ReadObject(_options.folder / kAccountFile);
    // The presence test has to come first: on a const object, reading a missing key with the index
    // operator is undefined. Without a text id the service starts signed out.
    if (account.contains("id") && account["id"].is_string()) {
        _account = GamesAccount{account["id"].get<std::string>(), account.value("email", ""),
                                account.value("displayName", _options.playerName)};
    }
    const json achievements = ReadObject(_options.folder / kAchievementsFile);
    for (const auto& [id, value] : achievements.items()) {
        if (!value.is_object()) continue;
        AchievementState s;
        // Each field is checked by itself, so an entry with a bad step count still keeps its
        // unlocked state.
        if (value.contains("steps") && value["steps"].is_number_integer()) s.steps = value["steps"].get<int>();
        if (value.contains("unlocked") && value["unlocked"].is_boolean()) s.unlocked = value["unlocked"].get<bool>();
        _achievements[id] = s;
    }
    const json boards = ReadObject(_options.folder / kLeaderboardsFile);
    for (const auto& [id, value] : boards.items()) {
        if (!value.is_array()) continue;
        auto& scores = _scores[id];
        for (const auto& s : value) {
            if (s.is_number_integer()) scores.push_back(s.get<int64_t>());
        }
        // SubmitScore searches by halves and compares with the last score, so a file in another
        // order, or one that is too long, is brought into shape first.
        std::sort(scores.begin(), scores.end(), std::greater<>());
        if (scores.size() > kTopScores) scores.resize(kTopScores);
    }
}

void LocalGamesService::Save() {
    if (_accountDirty) {
        _accountDirty = false;
        // The one buffer is refilled for each file, so its reserved room serves them all and a
        // usual save need not allocate.
        _text = "{";
        if (_account) {
            _text += "\"displayName\":";
            AppendText(_text, _account->displayName);
            _text += ",\"email\":";
            AppendText(_text, _account->email);
            _text += ",\"id\":";
            AppendText(_text, _account->id);
        }
        _text += '}';
        Write(_writers.account);
    }
    if (_achievementsDirty) {
        _achievementsDirty = false;
        _text = "{";
        for (const auto& [id, state] : _achievements) {
            // A length of 1 means only the opening brace is there, so the first entry gets no
            // comma before it.
            if (_text.size() > 1) _text += ',';
            AppendText(_text, id);
            _text += ":{\"steps\":";
            AppendNumber(_text, state.steps);
            _text += state.unlocked ? ",\"unlocked\":true}" : ",\"unlocked\":false}";
        }
        _text += '}';
        Write(_writers.achievements);
    }
    if (_scoresDirty) {
        _scoresDirty = false;
        _text = "{";
        for (const auto& [id, scores] : _scores) {
            if (_text.size() > 1) _text += ',';
            AppendText(_text, id);
            _text += ":[";
            for (size_t i = 0; i < scores.size(); ++i) {
                if (i > 0) _text += ',';
                AppendNumber(_text, scores[i]);
            }
            _text += ']';
        }
        _text += '}';
        Write(_writers.leaderboards);
    }
}

// Writes whatever _text holds, so the caller must have finished the text for this file first.
void LocalGamesService::Write(const AtomicFileWriter& file) {
    if (auto written = file.Write(_text); !written) Log::Warning("Games service: could not write {}", written.error);
}

}  // namespace engine
