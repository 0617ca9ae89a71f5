#pragma once
// Copies a folder as the disk holds it, extended attributes included (the save file carries its
// integrity record in one): what a process killed at this instant leaves for the next start.

#include <cstdlib>
#include <filesystem>
#include <string>

namespace testing_support {

inline bool CopyFolderAsOnDisk(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::filesystem::remove_all(to);
    const std::string command = "cp -a '" + from.string() + "' '" + to.string() + "'";
    return std::system(command.c_str()) == 0;
}

}  // namespace testing_support
