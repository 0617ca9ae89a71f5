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
// end points are the bundled "config/version.json" and "config/main_config.json". With a
// `ContentUrl`, end points that are not URLs name files under it instead.

#include "game/foundation/SaveTypes.h"

#include <cstdint>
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
    // When set, the content end points and the media are fetched from this web server instead
    // of the bundled content folder: "http://host:port/" serves what content/ holds.
    std::string ContentUrl;
    // The origin that the content's own files name their media and configurations under. The
    // file cache fetches such URLs from ContentUrl when one is set, else from the bundled content
    // folder, so the same files serve offline, from a local server and from production (where
    // the origin is the real host and nothing is mapped). Cache ids are those of the URL as
    // written, wherever it was fetched from.
    std::string ContentOrigin = "https://content.zarvo.invalid/";
    // Bounds of every download of the file cache: a body past the size fails the download
    // ("response larger than ... bytes"), so does a transfer that takes longer than the time.
    uint64_t MaxDownloadBytes = 64ull * 1024 * 1024;
    double DownloadTimeoutSeconds = 120.0;
};

}  // namespace game
