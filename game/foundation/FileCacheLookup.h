#pragma once
// What the local data store needs to know about the download cache to read a cached
// configuration file: whether a URL's file is there, and the folder and extension it is stored
// under. The file manager implements it and registers itself with
// LocalDataManager::SetFileCacheLookup; until one is registered, nothing counts as downloaded,
// so every configuration reads as "" (not downloaded yet).

#include "game/foundation/VxUtilities.h"

#include <string>
#include <string_view>

namespace game {

class FileCacheLookup {
public:
    virtual ~FileCacheLookup() = default;

    // The URL's file is in the cache.
    virtual bool IsFileDownloaded(std::string_view url) const = 0;
    // The name of the URL's file kind, which is the cache folder's name ("Data" for ".json").
    virtual std::string GetFileTypeName(std::string_view url) const = 0;
    // The URL's file format: the last path segment after its first "." ("json").
    virtual std::string GetFileFormat(std::string_view url) const = 0;
    // The id the URL's file is stored under in its kind's folder. The cache decides it, so
    // that outside text never names a file (see game/content/FileManager.h); a cache that does
    // not care takes the URL's unique id.
    virtual std::string GetFileId(std::string_view url) const { return VxUtilities::GetUniqueId(url); }
};

}  // namespace game
