/*
 * Shows a label's text in the current language, with the authored text as fallback. OnEnable takes
 * the tag from the authored text, subscribes SetText and runs it once; later announcements run it
 * again until OnDisable. SetText and Authored share _shown, which tells the component's own output
 * from a text set by others.
 */
#include "game/content/LocalizedText.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "game/content/ConfigManager.h"
#include "game/foundation/JsonText.h"
#include "game/foundation/LocalDataManager.h"

namespace game {

namespace {

std::optional<LocalizationData>& Kept() {
    static std::optional<LocalizationData> data;
    return data;
}

}  // namespace

const LocalizationData& LocalizedText::Data() {
    std::optional<LocalizationData>& kept = Kept();
    // An absent configuration is kept as an empty record too, so it is not asked for again until
    // Reload.
    if (!kept) kept = LocalDataManager::Instance().GetConfig<LocalizationData>().value_or(LocalizationData{});
    return *kept;
}

void LocalizedText::Reload() { Kept().reset(); }

std::optional<std::string> LocalizedText::GetLocalizedText(std::string_view tag) {
    return Data().Text(tag, LocalDataManager::Instance().SaveData.CurrentLanguage);
}

const std::string& LocalizedText::Authored(const engine::TextLabel* label) {
    const std::string& text = label ? label->Text() : _shown;
    // Without a label, text is _shown itself, so only a first call stores anything.
    if (!_authored || text != _shown) _authored = text;
    return *_authored;
}

void LocalizedText::OnEnable() {
    auto* label = Owner().GetComponent<engine::TextLabel>();
    const std::string& text = Authored(label);
    const size_t colon = text.find(':');
    TextTag = colon == std::string::npos ? std::string() : text.substr(0, colon);
    ConfigManager::OnLocalizationTextLoaded.Subscribe(this, &LocalizedText::SetText);
    if (label) label->SetPointerTarget(false);
    SetText();
}

void LocalizedText::OnDisable() { ConfigManager::OnLocalizationTextLoaded.Unsubscribe(this, &LocalizedText::SetText); }

void LocalizedText::SetText() {
    auto* label = Owner().GetComponent<engine::TextLabel>();
    if (!label) return;
    if (std::optional<std::string> localised = GetLocalizedText(TextTag); localised && !TextTag.empty()) {
        label->SetText(*localised);
        // Must match the label, or the next Authored call would take the translation for a new
        // authored text.
        _shown = *localised;
        return;
    }
    const std::string& text = Authored(label);
    const size_t colon = text.find(':');
    if (text.empty() || colon == std::string::npos) {
        _shown = label->Text();
        return;
    }
    const size_t next = text.find(':', colon + 1);
    // For "greeting:Hello:x" the colons are at 8 and 14, so 5 characters from 9 give "Hello".
    _shown = text.substr(colon + 1, next == std::string::npos ? std::string::npos : next - colon - 1);
    label->SetText(_shown);
}

}  // namespace game
