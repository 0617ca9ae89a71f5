#pragma once
// Text resources shipped with the game (`resources/`: level data, settings, tuning) and the
// bundled remote content (`content/`: the version file, configurations and media that the
// remote configuration fetches, as file:// URLs unless a web server is configured).
//
// Each folder is found in this order, the first existing folder winning:
//   1. the folder set with SetRoot / SetContentRoot (tests, tools);
//   2. the environment variable ZARVO_RESOURCES / ZARVO_CONTENT;
//   3. <executable folder>/resources, then ../resources, then ../../resources (an installed
//      build, or a build folder inside the source tree);
//   4. the source tree the engine was compiled from (a developer's build run from anywhere).
// The search runs on each call: lookups are rare (loading a scene, reading the settings), and a
// changed environment is seen at once. Neither folder is written to.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Resources {
public:
    // An empty path goes back to the search.
    static void SetRoot(const std::filesystem::path& dir);
    // The resources folder; empty when no candidate exists.
    static std::filesystem::path Root();

    // The text of resources/<name>.json, else resources/<name>.txt, else resources/<name> as
    // given; none when no such file exists or it cannot be read (the read error is logged).
    // `name` may contain sub-folders ("Levels/Level1").
    static std::optional<std::string> LoadText(std::string_view name);
    // The path LoadText would read for `name`, found the same way, for a caller that reads it
    // with limits of its own; a candidate that is a link or not a file is returned too, so that
    // the caller refuses it rather than silently reading the next. Empty when none exists.
    static std::filesystem::path PathOf(std::string_view name);

    static void SetContentRoot(const std::filesystem::path& dir);
    // The bundled content folder; empty when no candidate exists.
    static std::filesystem::path ContentRoot();
    // The file:// URL of a file in the content folder ("config/version.json"), with the path's
    // bytes percent-encoded where a URL needs it; empty when there is no content folder.
    static std::string ContentUrl(std::string_view relativePath = {});
};

}  // namespace engine
