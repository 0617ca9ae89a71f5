/*
 * Sends each prompt to the served object when there is one and otherwise to a file-wide logger,
 * whose pop-up drops the callback, so an action waiting for OK does not run.
 */
#include "game/content/ContentPrompts.h"

#include "engine/util/Log.h"

namespace game {

namespace {

class LoggedPrompts final : public ContentPrompts {
public:
    void ShowToast(std::string_view text, float) override { engine::Log::Info("Toast: {}", text); }
    void ShowOkPopup(std::string_view text, std::function<void()>) override { engine::Log::Info("Popup: {}", text); }
};

LoggedPrompts g_logged;
ContentPrompts* g_served = nullptr;

}  // namespace

void ContentPrompts::Serve(ContentPrompts* prompts) { g_served = prompts; }

ContentPrompts& ContentPrompts::Current() { return g_served ? *g_served : g_logged; }

}  // namespace game
