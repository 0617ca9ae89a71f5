#pragma once
// The app's persistent data folder: where the preference store, the save file, the download
// cache and the log file live.
//
// By default it is `$XDG_DATA_HOME/zarvo-run`, or `~/.local/share/zarvo-run` when XDG_DATA_HOME
// is unset, empty or relative (the XDG rules ignore relative values). `SetPath` overrides it, which
// is what the `--data-dir` option and the tests do. `Path()` creates the folder when it is
// missing; a folder that cannot be created is logged and its path still returned, so the writes
// that follow fail with their own clear error instead of landing somewhere unexpected.
//
// It only names the folder; reading and writing files is `Files`. Main thread only.

#include "engine/platform/Files.h"

#include <filesystem>

namespace engine {

class DataFolder {
public:
    // The folder to use from now on; an empty path goes back to the default.
    static void SetPath(const std::filesystem::path& dir);
    // The data folder, created when missing.
    static std::filesystem::path Path();
    // The default folder from the environment, not created.
    static std::filesystem::path DefaultPath();
    // The folder that Path() names, without creating it.
    static std::filesystem::path ChosenPath();
    // Whether state can be kept in `dir`: it is a folder, or can be made one, and a file can be
    // written in it (a probe file is made and removed). The error says what is wrong, e.g.
    // "<dir> is not a folder".
    static FileStatus CheckWritable(const std::filesystem::path& dir);
};

}  // namespace engine
