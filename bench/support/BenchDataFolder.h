#pragma once
// A benchmark's own data folder, so that engines made by benchmarks never touch the player's:
// a fresh temporary folder (named after the benchmark and the process) as the data folder, the
// preference store in it and the log off, all undone when it goes. Make it before the engine and
// let it go after.

#include "engine/platform/DataFolder.h"
#include "engine/platform/Prefs.h"
#include "engine/util/Log.h"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

class BenchDataFolder {
public:
    explicit BenchDataFolder(std::string_view name)
        : _path(std::filesystem::temp_directory_path() /
                ("zarvo-bench-" + std::string(name) + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
        engine::DataFolder::SetPath(_path);
        engine::Prefs::Open(_path / "prefs.json");
        engine::Log::SetEnabled(false);
    }
    ~BenchDataFolder() {
        engine::Prefs::Close();
        engine::Log::SetEnabled(true);
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    BenchDataFolder(const BenchDataFolder&) = delete;
    BenchDataFolder& operator=(const BenchDataFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};
