#pragma once
// The download cache: turns a request for the contents of a list of URLs into local files.
// Every file is downloaded once into its kind's folder under "Save" (Video, Audio, Image,
// Data) and served from there afterwards; a request whose files are all cached is answered at
// once, before the call returns. Requests for the same URL list join one download (a batch,
// FMDownloadObject); each request is tied to an owner object, which can detach its callbacks
// (RemoveReference) when it goes away.
//
// Outside text never leaves the cache folder. A file is stored as
// Save/<kind>/<file id>.<format>, where the format is always one of the kind's known extensions
// (anything else is `Invalid` and never fetched) and the file id is the URL's unique id, a
// decimal number. With the settings' FileNameSaveType = FileName the id is the URL's file name
// instead, but only when that is a plain name (no "/", "\", "..", or NUL; otherwise the number
// again). Files are written under a temporary name, created exclusively, and renamed into place,
// so a download cut short never leaves a file that counts as cached; a cached file is never read
// or written through a symbolic link, and one that cannot be read (or decoded) counts as not
// downloaded. Left-over temporary files of a killed run are removed when the manager starts, and
// a replacement of the data files it cut short is finished or undone.
//
// Only http and https URLs are fetched, and file:// URLs inside the bundled content folder: a
// downloaded configuration cannot make the game read any other local file. URLs under the
// settings' ContentOrigin are fetched from ContentUrl, or from the bundled content, while their
// ids stay those of the URL as written. Every download is bounded in size and time by the
// settings (MaxDownloadBytes, DownloadTimeoutSeconds).
//
// Data files go through the JSON store (VxUtilities::SaveJson / LoadJsonData, with the
// store's save type); other kinds are the downloaded bytes. Decoded images are shared through a
// table of 100 slots, written at a bouncing index (0..99, 98..0, 1..); an image pushed out is
// released by the table (the texture goes with its last user). Audio is decoded as MP3 when the
// request completes; a file that fails to decode fails the request and is removed from the cache.
//
// The tables belong to the one persistent manager instance (not to the class), so an engine
// made again in a test starts with an empty table. Main thread only; HTTP transfers run in the
// platform's background and complete in the frame's HTTP step.

#include "engine/core/Component.h"
#include "game/content/EFileType.h"
#include "game/content/FMDownloadObject.h"
#include "game/foundation/FileCacheLookup.h"
#include "game/foundation/GenericManager.h"

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class AudioClip;
class HttpClient;
class Texture;
}  // namespace engine

namespace game {

class FileManager : public GenericManager<FileManager>, public FileCacheLookup {
public:
    using TextsCallback = std::function<void(const std::vector<std::string>&)>;
    using ImagesCallback = std::function<void(const std::vector<std::shared_ptr<engine::Texture>>&)>;
    using ClipsCallback = std::function<void(const std::vector<std::shared_ptr<engine::AudioClip>>&)>;

    static constexpr int Texture2dCacheLimit = 100;

    // True when every URL is already cached (nothing started, no callback called). Otherwise
    // false, and either onFail was called already (no URLs, an `Invalid` or refused URL, no
    // network) or the download reports later.
    bool GetFile(const engine::Object* owner, FMCompleteCallback onComplete, FMFailCallback onFail = {},
                 FMProgressCallback onProgress = {}, bool needDataOnDownload = true, std::vector<std::string> urls = {});

    // The typed getters: GetFile, and when everything was cached, onProgress(100) and then
    // onComplete with the contents in request order (empty when `needDataOnComplete` is false).
    void GetData(TextsCallback onComplete, const engine::Object* owner, FMFailCallback onFail, FMProgressCallback onProgress,
                 bool needDataOnComplete, std::vector<std::string> urls);
    void GetImage(ImagesCallback onComplete, const engine::Object* owner, FMFailCallback onFail, FMProgressCallback onProgress,
                  bool needDataOnComplete, std::vector<std::string> urls);
    // Texts are the "file://" URLs of the cached files.
    void GetVideo(TextsCallback onComplete, const engine::Object* owner, FMFailCallback onFail, FMProgressCallback onProgress,
                  bool needDataOnComplete, std::vector<std::string> urls);
    void GetAudio(ClipsCallback onComplete, const engine::Object* owner, FMFailCallback onFail, FMProgressCallback onProgress,
                  bool needDataOnComplete, std::vector<std::string> urls);

    // Configuration files of a version not yet in use: fetched like GetData, but stored in the
    // staging folder ("Data.staging") apart from the files in use, which stay readable and
    // untouched until the caller stores the new set (ReplaceStoredData) and drops the staging
    // folder.
    void GetStagedData(TextsCallback onComplete, const engine::Object* owner, FMFailCallback onFail,
                       FMProgressCallback onProgress, std::vector<std::string> urls);
    void RemoveStagedData();

    // Where ReplaceStoredData builds the new set, and where the set in use waits while the new
    // one takes its place (both beside the Data folder).
    static constexpr const char* kNextDataFolder = "Data.next";
    static constexpr const char* kPreviousDataFolder = "Data.previous";
    // The data files (URL, text) as the whole Data folder, in place of everything it holds; the
    // new set is complete on disk before the old one goes. The files are written into
    // kNextDataFolder and swapped in by two renames (the folder in use to kPreviousDataFolder,
    // the new one into its place), then the old set is deleted. False (logged) when a file is no
    // data file or cannot be written (a full disk), or the swap fails: the files in use, and the
    // integrity records the preference store keeps for them, stay as they were.
    bool ReplaceStoredData(const std::vector<std::pair<std::string_view, std::string_view>>& files);

    // Silences the owner's requests (all, or only those of `batch`); the downloads go on, and
    // other requesters that joined them still hear of their end.
    void RemoveReference(const engine::Object* owner, const FMDownloadObject* batch = nullptr);

    bool IsFileDownloaded(std::string_view url) const override;
    bool IsFileDownloaded(const std::vector<std::string>& urls) const;
    bool IsDownloadInitiated(const std::vector<std::string>& urls) const;
    // Fails the download in flight with this list's id (without the failure log line).
    bool CancelDownload(const std::vector<std::string>& urls);
    void RemoveFile(std::string_view url);
    // Deletes the kind's folder and everything in it.
    void RemoveFolder(EFileType type);

    EFileType GetFileType(std::string_view url) const;
    std::string GetFileFormat(std::string_view url) const override;
    std::string GetFileName(std::string_view url) const;
    std::string GetFileTypeName(std::string_view url) const override;
    std::string GetFileId(std::string_view url) const override;
    // Save/<kind>/<file id>.<format>; empty for `Invalid`.
    std::filesystem::path GetFilePath(std::string_view url) const;
    // The id of a request: the file id for one URL, an id of the whole list otherwise.
    static std::string DownloadId(const std::vector<std::string>& urls);

    // The decoded image of a cached file, through the image table; null when the file is not
    // cached or does not decode.
    std::shared_ptr<engine::Texture> LoadImageFromCache(std::string_view url);
    // Decodes a cached MP3 file (the clip is named after the file's id) and calls onLoad, or
    // onFail when it cannot be read or decoded. Runs at once.
    void LoadAudioFromCache(const std::filesystem::path& path, const std::function<void(std::shared_ptr<engine::AudioClip>)>& onLoad,
                            const FMFailCallback& onFail = {});

    // The URL actually fetched for `url` (ContentOrigin mapped); nothing when it may not be
    // fetched (a scheme other than http/https, or a file:// URL outside the bundled content).
    std::optional<std::string> FetchUrlOf(std::string_view url) const;

    const std::map<std::string, std::shared_ptr<FMDownloadObject>, std::less<>>& CurrentDownloads() const { return _currentDownloads; }
    const std::map<int, std::vector<std::string>>& DownloadReferences() const { return _downloadReferences; }
    // The image table's write position and direction.
    int ImageCacheIndex() const { return _imageCache2Index; }
    const std::pair<std::string, std::shared_ptr<engine::Texture>>& ImageCacheSlot(int i) const { return _imageCache2[static_cast<size_t>(i)]; }

    void OnCreate() override;
    void OnDestroy() override;

private:
    static int OwnerKey(const engine::Object* owner);
    // Request, and when everything is stored already: progress 100, then the contents.
    void Deliver(FMCompleteCallback done, const engine::Object* owner, FMFailCallback onFail, FMProgressCallback onProgress,
                 bool needData, std::vector<std::string> urls, bool staged);
    bool Request(const engine::Object* owner, FMCompleteCallback onComplete, FMFailCallback onFail,
                 FMProgressCallback onProgress, bool needData, std::vector<std::string> urls, bool staged);
    // Where a file is stored: its cache path, or for staged data files the staging folder's.
    std::filesystem::path StoredPath(std::string_view url, bool staged) const;
    std::string StoredKey(std::string_view url, bool staged) const;
    bool IsStored(std::string_view url, bool staged) const;
    void RemoveStored(std::string_view url, bool staged);
    void StartBatch(FMDownloadObject& batch);
    void OnRequestDone(FMDownloadObject& batch, size_t requestIndex, const engine::HttpRequest& request);
    void OnBatchComplete(FMDownloadObject& batch);
    void OnFailure(FMDownloadObject& batch);
    // Removes the batch from the tables; its listeners have been served.
    void OnComplete(FMDownloadObject& batch);
    // The contents of cached files; false when one cannot be read or decoded (it is then
    // removed from the cache, so that a retry downloads it again).
    bool BuildResult(const std::vector<std::string>& urls, bool needData, bool staged, FMDownloadResult& result);
    engine::Routine UpdateBatchProgress(std::shared_ptr<FMDownloadObject> batch);
    void RemoveLeftOverTemporaries() const;
    // A replacement of the data files that a kill cut short: between its two renames the new set
    // is complete and goes into place; otherwise the set in use stays, and the leftovers go.
    void FinishDataReplacement() const;

    engine::HttpClient* _http = nullptr;
    std::map<std::string, std::shared_ptr<FMDownloadObject>, std::less<>> _currentDownloads;
    std::map<int, std::vector<std::string>> _downloadReferences;
    std::array<std::pair<std::string, std::shared_ptr<engine::Texture>>, Texture2dCacheLimit> _imageCache2{};
    int _imageCache2Index = 0;
    int _imageCache2Dir = 1;
};

}  // namespace game
