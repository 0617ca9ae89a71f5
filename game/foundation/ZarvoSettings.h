#pragma once
// This game's settings asset: the shared settings plus its own debug switches. See
// BaseSettings.h for how the asset is found and read.

#include "game/foundation/BaseSettings.h"

#include <cstdint>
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

    // The platform services ("PlatformServices" in the file).
    // The ad network's app key, handed to the ad system as its "android" key; none: no adverts.
    std::string AdsAppKey;
    // The local ad network's behaviour: "fill=1,fail=0,load=0.5,length=5" (see LocalAdNetwork).
    std::string LocalAds;
    // The local games service's sign-in outcomes: "silent=required,interactive=success".
    std::string LocalSignIn;
    // The analytics file is rotated past this many bytes.
    int64_t AnalyticsMaxBytes = 1 << 20;
};

}  // namespace game
