#pragma once
// Shares the game-over screen: at the end of the frame it reads the whole screen, writes it as
// a PNG to "GameOverScreenShot/DiedScreenShot.png" in the app's data folder (replacing an older
// one) and logs the path. A desktop has no share sheet: the file's path goes on the clipboard
// instead, and a toast says where the picture is. Without a screen to read (headless) nothing is
// written, with a log line.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

#include <filesystem>

namespace engine {
class Button;
}

namespace game {

class ScreenshotAndShare : public engine::Component {
public:
    static constexpr const char* kFolder = "GameOverScreenShot";
    static constexpr const char* kFileName = "DiedScreenShot.png";

    // Editor value: the button that shares.
    engine::Ref<engine::Button> _shareButton;

    static std::filesystem::path SavePath();

    void TakeScreenShotAndShare();

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine CaptureAndShare();
};

}  // namespace game
