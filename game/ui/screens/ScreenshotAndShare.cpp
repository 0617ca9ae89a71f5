/*
 * Saves a picture of the finished frame and tells the player where it went. The button starts
 * CaptureAndShare, which captures, encodes, writes and then reports in that order, and leaves
 * early if capturing or saving fails.
 */
#include "game/ui/screens/ScreenshotAndShare.h"

#include "engine/platform/Clipboard.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/util/Log.h"
#include "game/ui/framework/UIToastNotification.h"

#include <fmt/format.h>

namespace game {

std::filesystem::path ScreenshotAndShare::SavePath() { return engine::DataFolder::Path() / kFolder / kFileName; }

void ScreenshotAndShare::OnEnable() {
    if (engine::Button* b = _shareButton.Get()) b->OnClick().Subscribe(this, &ScreenshotAndShare::TakeScreenShotAndShare);
}

void ScreenshotAndShare::OnDisable() {
    if (engine::Button* b = _shareButton.Get()) b->OnClick().Unsubscribe(this, &ScreenshotAndShare::TakeScreenShotAndShare);
}

void ScreenshotAndShare::TakeScreenShotAndShare() { StartRoutine(CaptureAndShare()); }

engine::Routine ScreenshotAndShare::CaptureAndShare() {
    // Reading the screen waits for the end of the frame, when its drawing is done.
    co_await engine::EndOfFrame();
    engine::Renderer* renderer = engine::Renderer::Current();
    engine::Image image;
    if (!renderer || !renderer->CaptureFrame(image)) {
        engine::Log::Warning("Screenshot not taken: there is no screen to read");
        co_return;
    }
    const std::filesystem::path path = SavePath();
    const std::vector<uint8_t> png = image.EncodePng();
    engine::FileStatus status = engine::Files::CreateFolders(path.parent_path());
    // The file is written only if the folder is there, so status holds the first failure and one
    // check below covers both steps.
    if (status) status = engine::Files::WriteFileAtomically(path, png);
    if (!status) {
        engine::Log::Error("Screenshot not saved to {}: {}", path.string(), status.error);
        UIToastNotification::TriggerToast("The screenshot could not be saved", 0);
        co_return;
    }
    engine::Log::Info("{}", path.string());
    // A failed copy does not undo the save; it only drops "(path copied)" from the toast.
    const bool copied = engine::Clipboard::SetText(path.string());
    UIToastNotification::TriggerToast(
        copied ? fmt::format("Screenshot saved to {} (path copied)", path.string())
               : fmt::format("Screenshot saved to {}", path.string()),
        0);
}

}  // namespace game
