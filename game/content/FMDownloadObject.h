#pragma once
// One download of a list of URLs (a batch): the files not yet cached are fetched in parallel,
// progress is reported as one percentage, and the batch succeeds only when every file arrived.
// The first failing request fails the whole batch; files it stored before stay cached.
//
// A batch is made and started by the FileManager, joined by later requests for the same URL
// list (AppendDownload), and ends exactly once, completed or failed. Every requester is a
// listener of its own: a failure reaches every one of them, and an owner that detaches
// (FileManager::RemoveReference) silences only its own listeners. The batch delivers the
// files' contents when any requester asked for them.
//
// What it does not do: store or decode files (the FileManager does), retry, or resume.

#include "engine/platform/HttpClient.h"
#include "engine/routine/Routine.h"
#include "game/content/EFileType.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
class Texture;
}  // namespace engine

namespace game {

// What a finished download hands its requesters, by the kind of its files: texts for Data
// (the files' contents) and Video (the "file://" URLs of the cached files), decoded images for
// Image, decoded clips for Audio. Empty lists when no requester wanted the contents.
struct FMDownloadResult {
    EFileType Type = EFileType::Invalid;
    std::vector<std::string> Texts;
    std::vector<std::shared_ptr<engine::Texture>> Images;
    std::vector<std::shared_ptr<engine::AudioClip>> Clips;
};

using FMCompleteCallback = std::function<void(const FMDownloadResult&)>;
using FMFailCallback = std::function<void()>;
using FMProgressCallback = std::function<void(float percent)>;

class FMDownloadObject {
public:
    struct Listener {
        int OwnerKey = 0;  // instance id of the requester's owner; 0 without one
        FMCompleteCallback OnComplete;
        FMFailCallback OnFailure;
        FMProgressCallback OnProgress;
    };

    std::vector<Listener> Listeners;
    // One GET per URL that was not cached, and the index in Urls of the URL it fetches.
    std::vector<engine::HttpRequest> Requests;
    std::vector<size_t> RequestUrls;
    std::string Id;
    bool NeedDataOnComplete = true;
    // Every URL of the batch, as requested (without the cache buster).
    std::vector<std::string> Urls;
    bool IsDownloadStarted = false;
    int downloadCounter = 0;
    int OwnerKey = 0;
    // Data files go to the staging folder (FileManager::GetStagedData).
    bool Staged = false;
    engine::RoutineHandle ProgressRoutine;

    // The listener of the first requester.
    void CreateRequest(std::vector<std::string> urls, std::string id, Listener first, bool needDataOnComplete);
    // A later requester of the same URL list.
    void AppendDownload(Listener listener, bool needDataOnComplete);
    // Drops every listener: the download goes on and reports to nobody.
    void NullCallBacks() { Listeners.clear(); }
    // Drops the listeners of one owner.
    void RemoveListenersOf(int ownerKey);

    // The mean over the requests of their progress (unknown counts as 0), in whole percent.
    int BatchProgress() const;
    void ReportProgress(float percent) const;
    // Aborts every request that is still running.
    void AbortRequests();

    // The query text that makes a request bypass caches on the way: "?p=" + one character of a
    // fresh random 32-digit hexadecimal text, the k-th character for the k-th request (k going
    // back to 0 after 31); "&p=" when the URL already has a query.
    static std::string CacheBuster(const std::string& url, const std::string& randomHex, size_t k);
    // A fresh random 32-digit upper-case hexadecimal text (the MD5 of random bytes). Not drawn
    // from the game's seeded generator, which a replayed run must not see move.
    static std::string RandomHex();
};

}  // namespace game
