#pragma once
// The settings asset of the build: content end points, save options, ad and debug switches.
//
// One instance exists, read from the shipped resource `Settings.json` the first time it is
// asked for (`Instance()`); a missing or unreadable file, and every missing or ill-typed field,
// leave the default. The game reads the asset and never changes it, except that tests and tools
// may install another with `ZarvoSettings::SetInstance`.
//
// End points that are not URLs (no "scheme://") name files of the bundled content folder and
// become its file:// URLs, so the shipped asset works wherever the game is installed. Missing
// end points are the bundled "config/version.json" and "config/main_config.json".

#include "game/foundation/SaveTypes.h"

#include <string>

namespace game {

struct EEndPoints {
    std::string VersionEndPoint;  // URL of the version file
    std::string ConfigEndPoint;   // URL of the main configuration
};

class BaseSettings {
public:
    virtual ~BaseSettings() = default;

    // The build's asset (a ZarvoSettings).
    static const BaseSettings& Instance();

    EEndPoints EndPoints;
    FileNameType FileNameSaveType = FileNameType::GUID;
    ESaveTypes DataSaveType = ESaveTypes::Readable;
    bool IsPremiumUser = false;  // copied into the save record in debug builds
    bool IsDebugBuild = false;
    bool ForceAds = false;       // show adverts to premium users too
    bool EnableLogs = true;
    // Answers 204 with an empty body when the internet is reachable: the captive-portal check.
    // Not consulted while the content end points are bundled file:// URLs.
    std::string ReachabilityCheckUrl;
};

}  // namespace game
