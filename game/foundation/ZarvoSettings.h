#pragma once
// This game's settings asset: the shared settings plus its own debug switches. See
// BaseSettings.h for how the asset is found and read.

#include "game/foundation/BaseSettings.h"

#include <string>
#include <string_view>

namespace game {

class ZarvoSettings : public BaseSettings {
public:
    // The asset, read from the shipped resources on first use.
    static const ZarvoSettings& Instance();
    // Replaces the asset (tests, tools); `Reload` reads the shipped file again.
    static void SetInstance(const ZarvoSettings& settings);
    static void Reload();
    // The shipped asset, read again with its ContentUrl replaced (the command line's
    // --content-url): end points that name bundled files are then fetched from that server.
    static void UseContentUrl(const std::string& url);

    // Settings from a JSON text; fields that are missing or of the wrong kind keep their
    // defaults, each such problem logged once as a warning. A text that is not a JSON object
    // gives the defaults.
    static ZarvoSettings FromJson(std::string_view text);

    // The command line's --skip-tutorial: the shipped asset with SkipTutorial set.
    static void UseSkipTutorial();

    bool DebugNoDeath = false;
    // A first run is played with the swipe input instead of the tutorial; the tutorial is not
    // recorded as done.
    bool SkipTutorial = false;
};

}  // namespace game
