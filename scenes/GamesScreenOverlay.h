#pragma once
// The local games service's own screens, over the game: the leaderboard (its best scores,
// best first) or the achievements (each one's title and progress, or "Unlocked"), with a close
// button that hands the screen back to the service. It shows whichever screen the service has
// open and fills its rows when that screen opens. Without a local games service it stays hidden.

#include "engine/core/Component.h"

#include <array>
#include <string>

namespace engine {
class Button;
class LocalGamesService;
class SceneObject;
class TextLabel;
}  // namespace engine

namespace scenes {

class GamesScreenOverlay : public engine::Component {
public:
    static constexpr int kSortingOrder = 910;
    static constexpr size_t kRows = 10;

    bool IsShown() const;
    const std::string& TitleText() const;
    // The row's left and right texts ("3.", "2560"; "Coin collector", "1 / 3").
    std::string RowText(size_t row) const;
    engine::Button* CloseButton() const { return _closeButton; }

    void OnCreate() override;
    void OnLateUpdate() override;

private:
    struct Row {
        engine::SceneObject* object = nullptr;
        engine::TextLabel* left = nullptr;
        engine::TextLabel* right = nullptr;
    };

    engine::LocalGamesService* Service() const;
    void Fill(engine::LocalGamesService& service, int screen);
    void Close();

    engine::SceneObject* _screen = nullptr;
    engine::TextLabel* _title = nullptr;
    engine::TextLabel* _empty = nullptr;
    engine::Button* _closeButton = nullptr;
    std::array<Row, kRows> _rows{};
    int _shownScreen = 0;
};

}  // namespace scenes
