#pragma once
// Localised texts. The static lookup gives a text tag's text in the current language
// (LocalSaveData::CurrentLanguage) from the "LocalizationData" configuration, which is read once
// and kept until the next configuration is ready (`Reload`, called by the ConfigManager before
// it announces the texts), so texts asked for before the first configuration do not stay empty.
//
// As a component on a text label, it shows the label's text in the current language. The label
// is authored as "tag:fallback": when the component becomes active the tag is the piece before
// the first ":", the label stops taking pointer hits, and the text is set; it is set again
// whenever OnLocalizationTextLoaded is raised while the component is active. Without a text for
// the tag, the label shows its fallback (the piece between the first ":" and the next one).
//
// The tag and the fallback are read from the text as authored, not from what the component has
// shown since: a label switched off and on again (a panel shown twice) keeps its tag, so it still
// follows a change of language, and a localised text holding a ":" is never taken for a tag.
// A text that something else set on the label in the meantime is read as a new authored text.

#include "engine/core/Component.h"
#include "game/content/LocalizationData.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class TextLabel;
}

namespace game {

class LocalizedText : public engine::Component {
public:
    std::string TextTag;

    // The tag's text in the current language; nothing when there is none.
    static std::optional<std::string> GetLocalizedText(std::string_view tag);
    // The kept record, read on first use.
    static const LocalizationData& Data();
    // Forgets the kept record, so the next lookup reads the configuration again.
    static void Reload();

    void SetText();

    void OnEnable() override;
    void OnDisable() override;

private:
    // The label's text as authored: taken at the first activation, and again whenever the label
    // shows something else than what this component put on it.
    const std::string& Authored(const engine::TextLabel* label);

    std::optional<std::string> _authored;
    std::string _shown;  // what SetText last put on the label
};

}  // namespace game
