#pragma once
// Serves the content prompts for a test and records them: every toast and pop-up text in the
// order shown, and the OK action of the latest pop-up, which the test can press.

#include "game/content/ContentPrompts.h"

#include <functional>
#include <string>
#include <vector>

namespace content_test {

class PromptRecorder final : public game::ContentPrompts {
public:
    PromptRecorder() { Serve(this); }
    ~PromptRecorder() override { Serve(nullptr); }

    void ShowToast(std::string_view text, float seconds) override {
        shown.push_back("toast: " + std::string(text));
        toastSeconds = seconds;
    }
    void ShowOkPopup(std::string_view text, std::function<void()> onOk) override {
        shown.push_back("popup: " + std::string(text));
        ok = std::move(onOk);
    }
    // Presses OK on the latest pop-up.
    void PressOk() {
        auto action = std::move(ok);
        ok = {};
        if (action) action();
    }

    std::vector<std::string> shown;
    float toastSeconds = 0;
    std::function<void()> ok;
};

}  // namespace content_test
