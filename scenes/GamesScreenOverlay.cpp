/*
 * Mirrors the local games service's open screen as a card of rows. OnCreate builds the widgets
 * once, hidden; OnLateUpdate compares the service's screen number with _shownScreen and, when it
 * changes, has Fill rewrite the labels before the card appears. The close button only tells the
 * service to close its screen, and the overlay hides once a late update reads zero.
 */
#include "scenes/GamesScreenOverlay.h"

#include "engine/platform/GamesService.h"
#include "engine/platform/LocalGamesService.h"
#include "scenes/ServiceOverlayWidgets.h"
#include "scenes/ui/UiKit.h"

#include <fmt/format.h>

namespace scenes {

using namespace engine;
namespace ov = overlay;

namespace {

constexpr float kCardWidth = 940;
constexpr float kCardHeight = 1500;
constexpr float kRowHeight = 100;
constexpr float kRowGap = 14;
constexpr float kRowsTop = 190;

}  // namespace

void GamesScreenOverlay::OnCreate() {
    SceneObject& canvas = ov::ScreenCanvas("GamesCanvas", &Owner(), kSortingOrder);
    SceneObject& screen = UiKit::Ui("GamesScreen", canvas);
    LayoutRect::Of(screen).FillParent();
    ov::Fill(screen, ov::kBackdrop);
    _screen = &screen;

    SceneObject& card = UiKit::Ui("Card", screen);
    LayoutRect::Of(card).Place({0.5f, 0.5f}, {0, 0}, {kCardWidth, kCardHeight});
    UiKit::Picture(card, ov::kCard);

    SceneObject& title = UiKit::Ui("Title", card);
    LayoutRect::Of(title).Place({0.5f, 1}, {0, -50}, {kCardWidth - 100, 100});
    _title = &UiKit::FillLabel(title, "", 70, Color::White(), BoxAlignment::MiddleCenter, FontStyle::Bold);

    for (size_t i = 0; i < kRows; ++i) {
        SceneObject& row = UiKit::Ui("Row", card);
        // Offsets run down from the card's top in steps of 114: row 0 at -190, row 1 at -304, row
        // 9 at -1216.
        LayoutRect::Of(row).Place({0.5f, 1}, {0, -(kRowsTop + static_cast<float>(i) * (kRowHeight + kRowGap))},
                                  {kCardWidth - 100, kRowHeight});
        UiKit::Picture(row, ov::kRow);
        _rows[i].object = &row;
        _rows[i].left = &UiKit::FillLabel(row, "", 44, ov::kText, BoxAlignment::MiddleLeft, FontStyle::Normal, {36, 36, 0, 0});
        _rows[i].right = &UiKit::FillLabel(row, "", 44, ov::kWarm, BoxAlignment::MiddleRight, FontStyle::Bold, {36, 36, 0, 0});
    }
    SceneObject& empty = UiKit::Ui("Empty", card);
    LayoutRect::Of(empty).Place({0.5f, 1}, {0, -kRowsTop}, {kCardWidth - 100, 200});
    _empty = &UiKit::FillLabel(empty, "No scores yet: finish a run!", 46, ov::kDim, BoxAlignment::MiddleCenter);

    _closeButton = &ov::CaptionButton(card, "Close", "Close", ov::kAccent);
    LayoutRect::Of(_closeButton->Owner()).Place({0.5f, 0}, {0, 50}, {360, 120});
    _closeButton->OnClick().Subscribe(this, &GamesScreenOverlay::Close);

    // Has to agree with _shownScreen starting at 0: if left active with no screen open, the first
    // late update would see no change and the card would stay up.
    screen.SetActive(false);
}

LocalGamesService* GamesScreenOverlay::Service() const {
    // Null when there is no current service or it is of another kind, so callers have to test the
    // result.
    return dynamic_cast<LocalGamesService*>(GamesService::Current());
}

bool GamesScreenOverlay::IsShown() const { return _screen && _screen->ActiveSelf(); }
const std::string& GamesScreenOverlay::TitleText() const { return _title->Text(); }

std::string GamesScreenOverlay::RowText(size_t row) const {
    // Fill leaves old text in the rows it does not use, so an inactive row is reported as empty.
    if (row >= kRows || !_rows[row].object->ActiveSelf()) return {};
    return _rows[row].left->Text() + " " + _rows[row].right->Text();
}

void GamesScreenOverlay::OnLateUpdate() {
    LocalGamesService* service = Service();
    const int screen = service ? static_cast<int>(service->OpenScreen()) : 0;
    // Filling happens only on a change, so scores added while the screen is open do not show until
    // it is opened again.
    if (screen == _shownScreen) return;
    _shownScreen = screen;
    // A nonzero screen can only have come from a service, so the dereference holds.
    if (screen != 0) Fill(*service, screen);
    _screen->SetActive(screen != 0);
}

void GamesScreenOverlay::Fill(LocalGamesService& service, int screen) {
    size_t used = 0;
    if (screen == static_cast<int>(LocalGamesService::Screen::Leaderboards)) {
        _title->SetText(service.LeaderboardName().empty() ? "Leaderboard" : service.LeaderboardName());
        const auto& scores = service.TopScores();
        for (; used < scores.size() && used < kRows; ++used) {
            _rows[used].left->SetText(fmt::format("{}.", used + 1));
            _rows[used].right->SetText(fmt::format("{}", scores[used]));
        }
        _empty->SetText("No scores yet: finish a run!");
    } else {
        _title->SetText("Achievements");
        for (const auto& a : service.Achievements()) {
            if (used == kRows) break;
            _rows[used].left->SetText(a.name);
            // A total of 0 is shown as 1, so 0 steps of 0 reads "0 / 1".
            _rows[used].right->SetText(a.unlocked ? std::string("Unlocked")
                                                  : fmt::format("{} / {}", a.steps, a.totalSteps > 0 ? a.totalSteps : 1));
            ++used;
        }
        _empty->SetText("No achievements yet");
    }
    // Here `used` is the number of filled rows: with 3 scores rows 0 to 2 show, with none only the
    // empty message does.
    for (size_t i = 0; i < kRows; ++i) _rows[i].object->SetActive(i < used);
    _empty->Owner().SetActive(used == 0);
}

void GamesScreenOverlay::Close() {
    if (LocalGamesService* service = Service()) service->CloseScreen();
}

}  // namespace scenes
