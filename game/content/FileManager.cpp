/*
 * Downloads files by URL into a disk cache and hands them out as texts, textures or clips. A typed
 * getter goes through Deliver to Request: when the whole list is cached, Deliver builds the result
 * at once; otherwise the request joins or starts a batch in _currentDownloads. StartBatch sends
 * the requests, OnRequestDone stores and counts them, and OnBatchComplete or OnFailure ends the
 * batch, taking it off the books before the listeners hear of it. Separately, ReplaceStoredData
 * swaps the whole data folder for a new set, and FinishDataReplacement completes or undoes an
 * interrupted swap at start.
 */
#include "game/content/FileManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDecoder.h"
#include "engine/core/Engine.h"
#include "engine/platform/Files.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/Resources.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/util/Digest.h"
#include "engine/util/Log.h"
#include "game/foundation/BaseSettings.h"
#include "game/foundation/LocalDataManager.h"
#include "game/foundation/VxUtilities.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace game {

namespace fs = std::filesystem;
using engine::Log;

namespace {

constexpr EFileType kCachedKinds[] = {EFileType::Video, EFileType::Audio, EFileType::Image, EFileType::Data};

// The decimal text of the first 6 bytes (big-endian) of the SHA-256 of the text's string
// record: the URL's unique id whatever the file-name setting says.
std::string DigestId(std::string_view text) {
    const std::vector<uint8_t> record = VxUtilities::ObjectToByteArray(text);
    const auto digest = engine::Digest::Sha256(std::span<const uint8_t>(record));
    uint64_t value = 0;
    // Six bytes make a number of at most 2^48 - 1, so the id has 15 digits or fewer. Big-endian
    // means that the bytes 0, 0, 0, 0, 1, 2 give 1 * 256 + 2 = 258.
    for (int i = 0; i < 6; ++i) value = (value << 8) | digest[static_cast<size_t>(i)];
    return std::to_string(value);
}

// Names come from decoded URLs and may hold a separator, such as "a/b" from "a%2Fb.png", which
// would lead out of the kind's folder.
bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The explicit length 3 makes the zero byte part of the set; built from the literal alone, the
    // view would end before it.
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

// A regular file, not a link to one.
bool IsRegularFile(const fs::path& path) {
    std::error_code ec;
    // A missing path gives the type not_found, and so false; the error code overload keeps a file
    // system error from throwing.
    return fs::symlink_status(path, ec).type() == fs::file_type::regular;
}

// The file's bytes, never through a symbolic link.
std::optional<std::vector<uint8_t>> ReadCachedFile(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    std::optional<std::vector<uint8_t>> out;
    // The check is made on the open descriptor, so it is about the very file read below, even if
    // the path is given to another file meanwhile.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        std::vector<uint8_t> bytes(static_cast<size_t>(st.st_size));
        size_t done = 0;
        // One read may return fewer bytes than asked for, and a signal may interrupt it, so it
        // repeats until the size is reached. If the file ends early or a read fails, the result is
        // empty rather than a cut file; a file of zero bytes gives an empty vector.
        while (done < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        if (done == bytes.size()) out = std::move(bytes);
    }
    ::close(fd);
    return out;
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The kind's folder, made when missing; false when it cannot be made or is a link.
bool EnsureKindFolder(const fs::path& folder) {
    std::error_code ec;
    // The parent is tested as well as the folder itself, before anything is made. A folder that
    // does not exist yet passes the test and is created below.
    for (const fs::path& p : {folder.parent_path(), folder}) {
        if (fs::symlink_status(p, ec).type() == fs::file_type::symlink) {
            Log::Error("The cache folder {} is a symbolic link: nothing is stored through it", p.string());
            return false;
        }
    }
    if (!engine::Files::CreateFolders(folder)) {
        Log::Error("The cache folder {} cannot be made", folder.string());
        return false;
    }
    return true;
}

}  // namespace

// --- URL parts ----------------------------------------------------------------------------------

EFileType FileManager::GetFileType(std::string_view url) const { return ParseUrlParts(url).Type; }
std::string FileManager::GetFileFormat(std::string_view url) const { return ParseUrlParts(url).FileFormat; }
std::string FileManager::GetFileName(std::string_view url) const { return ParseUrlParts(url).FileName; }
std::string FileManager::GetFileTypeName(std::string_view url) const { return ToString(GetFileType(url)); }

// With the FileName setting the id is the last segment's name, so URLs that differ only in their
// folders share an id. A name that cannot serve as a file name falls back to the digest.
std::string FileManager::GetFileId(std::string_view url) const {
    if (BaseSettings::Instance().FileNameSaveType == FileNameType::FileName) {
        std::string name = ParseUrlParts(url).FileName;
        if (IsPlainFileName(name)) return name;
    }
    return DigestId(url);
}

// An empty path means a URL of unknown kind, and RemoveStored relies on that. With the FileName
// setting, a URL ending in "pic.png" gives Image/pic.png under the save path.
fs::path FileManager::GetFilePath(std::string_view url) const {
    const UrlParts parts = ParseUrlParts(url);
    if (parts.Type == EFileType::Invalid) return {};
    std::string file = GetFileId(url);
    file += '.';
    file += parts.FileFormat;
    return VxUtilities::SavePath() / ToString(parts.Type) / file;
}

// Names a batch by its URLs whatever the file-name setting, so lists of equally named files stay
// apart. The order of the list counts: the same URLs in another order make another batch.
std::string FileManager::DownloadId(const std::vector<std::string>& urls) {
    if (urls.size() == 1 && !urls.front().empty()) return DigestId(urls.front());
    std::string joined;
    for (const std::string& u : urls) {
        joined += u;
        // The line end after each URL keeps the borders visible: "ab", "c" and "a", "bc" would
        // otherwise join to the same text.
        joined += '\n';
    }
    return "batch-" + DigestId(joined);
}

// Gives the address to fetch from, which may differ from the URL the file is stored under: a URL
// that starts with the content origin has that part replaced by the content base. Nothing is
// returned for a URL that may not be fetched.
std::optional<std::string> FileManager::FetchUrlOf(std::string_view url) const {
    const BaseSettings& settings = BaseSettings::Instance();
    std::string fetch(url);
    if (!settings.ContentOrigin.empty() && StartsWith(url, settings.ContentOrigin)) {
        std::string base = settings.ContentUrl.empty() ? engine::Resources::ContentUrl() : settings.ContentUrl;
        // The origin's text is cut off whole and the rest appended, so the base needs a closing
        // slash to keep its last folder apart from the rest.
        if (!base.empty() && base.back() != '/') base += '/';
        fetch = base + std::string(url.substr(settings.ContentOrigin.size()));
    }
    if (StartsWith(fetch, "http://") || StartsWith(fetch, "https://")) return fetch;
    if (StartsWith(fetch, "file://")) {
        const fs::path root = engine::Resources::ContentRoot();
        std::string_view rest = std::string_view(fetch).substr(7);
        rest = rest.substr(0, rest.find_first_of("?#"));
        if (!root.empty() && StartsWith(rest, "/")) {
            std::error_code ec;
            // Escapes are decoded, and ".." and links resolved, before the comparison, so the test
            // is about the place the path really leads to.
            const fs::path file = fs::weakly_canonical(fs::path(DecodePercentEscapes(rest)), ec);
            const fs::path base = fs::weakly_canonical(root, ec);
            if (!ec) {
                // The paths are compared part by part, not as text: with the root /data/content,
                // the file /data/content2/a.json is outside although its text begins the same.
                // Reaching the end of the root's parts means the file lies under it.
                const auto [b, f] = std::mismatch(base.begin(), base.end(), file.begin(), file.end());
                if (b == base.end()) return fetch;
            }
        }
    }
    Log::Warning("Refusing to fetch {}: only http and https URLs and the bundled content are fetched", url);
    return std::nullopt;
}

// --- Cache state ---------------------------------------------------------------------------------

fs::path FileManager::StoredPath(std::string_view url, bool staged) const {
    // Only data files have a staging place; a staged request for another kind uses the normal
    // cache path.
    if (!staged || GetFileType(url) != EFileType::Data) return GetFilePath(url);
    return VxUtilities::SavePath() / "Data.staging" / (StoredKey(url, true) + "." + GetFileFormat(url));
}

// Staged files have keys of their own: the integrity record of a file in use stays its own.
std::string FileManager::StoredKey(std::string_view url, bool staged) const {
    return staged ? "staged-" + GetFileId(url) : GetFileId(url);
}

bool FileManager::IsStored(std::string_view url, bool staged) const {
    const UrlParts parts = ParseUrlParts(url);
    if (parts.Type == EFileType::Invalid) return false;
    const fs::path path = StoredPath(url, staged);
    if (!IsRegularFile(path)) return false;
    if (parts.Type == EFileType::Data) {
        // Stored through the JSON store: it counts only while it reads back.
        return VxUtilities::LoadJsonData(StoredKey(url, staged), path.parent_path(), "." + parts.FileFormat).has_value();
    }
    // For the other kinds a regular file is enough here; a picture or sound that does not decode
    // shows up later, in BuildResult.
    return true;
}

void FileManager::RemoveStored(std::string_view url, bool staged) {
    const fs::path path = StoredPath(url, staged);
    if (path.empty()) return;
    engine::Files::Delete(path);
    // The JSON store keeps the previous copy beside a data file; it goes too.
    engine::Files::Delete(path.string() + ".bak");
}

bool FileManager::IsFileDownloaded(std::string_view url) const { return IsStored(url, false); }

// An empty list counts as downloaded.
bool FileManager::IsFileDownloaded(const std::vector<std::string>& urls) const {
    for (const std::string& u : urls) {
        if (!IsFileDownloaded(u)) return false;
    }
    return true;
}

// The list must have the URLs in the order of the request and without empty ones, because Request
// drops those before it forms the id. Staged batches are not found here, as their ids carry a
// prefix; the same holds for CancelDownload.
bool FileManager::IsDownloadInitiated(const std::vector<std::string>& urls) const {
    return _currentDownloads.contains(DownloadId(urls));
}

bool FileManager::CancelDownload(const std::vector<std::string>& urls) {
    const auto it = _currentDownloads.find(DownloadId(urls));
    if (it == _currentDownloads.end()) return false;
    // Cancelling is a failure to the requesters: every listener still attached to the batch gets
    // its failure callback, before this returns.
    OnFailure(*it->second);
    return true;
}

void FileManager::RemoveFile(std::string_view url) { RemoveStored(url, false); }

void FileManager::RemoveStagedData() {
    std::error_code ec;
    fs::remove_all(VxUtilities::SavePath() / "Data.staging", ec);
}

namespace {

// The preference store's name for a stored file's integrity record, where the file system keeps
// none with the file (VxUtilities): a file of the new set and the one in use that it replaces
// share it.
std::string IntegrityRecordKey(const std::string& fileKey) { return fileKey + "MD5"; }

struct SavedRecord {
    std::string key;
    std::optional<std::string> value;  // none: the store had no such key
};

}  // namespace

// Writes the new set into a folder of its own, moves the folder in use aside, moves the new one in
// and then deletes the old. The whole folder is exchanged, so `files` must name the complete set:
// a data file left out of it is gone afterwards. The order matters to FinishDataReplacement, which
// takes a missing current folder beside a previous one as the sign that the new set was complete.
bool FileManager::ReplaceStoredData(const std::vector<std::pair<std::string_view, std::string_view>>& files) {
    const fs::path current = VxUtilities::SavePath() / ToString(EFileType::Data);
    const fs::path next = VxUtilities::SavePath() / kNextDataFolder;
    const fs::path previous = VxUtilities::SavePath() / kPreviousDataFolder;
    std::error_code ec;
    // Files left by an earlier attempt would otherwise move in together with the new set.
    fs::remove_all(next, ec);

    // Writing a file of the new set changes the record the file in use may rely on; what the
    // preference store held goes back when the new set does not make it.
    std::vector<SavedRecord> records;
    for (const auto& [url, text] : files) {
        const std::string key = IntegrityRecordKey(GetFileId(url));
        // The values are all read before the first write, so a second file with the same key would
        // only add the same value again.
        if (std::ranges::find(records, key, &SavedRecord::key) != records.end()) continue;
        records.push_back({key, engine::Prefs::HasKey(key) ? std::optional(engine::Prefs::GetString(key)) : std::nullopt});
    }
    auto fail = [&](const std::string& why) {
        fs::remove_all(next, ec);
        // A key that did not exist before is deleted rather than set to an empty text, so the
        // store ends as it was found.
        for (const SavedRecord& r : records) {
            if (r.value) engine::Prefs::SetString(r.key, *r.value);
            else engine::Prefs::DeleteKey(r.key);
        }
        Log::Error("The new data files could not be stored ({}); the files in use stay", why);
        return false;
    };

    if (!EnsureKindFolder(next)) return fail("no folder for them");
    for (const auto& [url, text] : files) {
        // The folder written here takes the place of the data folder, so a file of another kind
        // has no place in it.
        if (GetFileType(url) != EFileType::Data) return fail(std::string(url) + " is no data file");
        try {
            VxUtilities::SaveJson(text, GetFileId(url), next, "." + GetFileFormat(url));
        } catch (const SaveError& e) {
            return fail(e.what());
        }
    }
    // On a first installation there is no folder to move aside, and none to put back if the second
    // move fails.
    const bool hadCurrent = engine::Files::ExistsAsEntry(current);
    if (hadCurrent) {
        fs::remove_all(previous, ec);
        if (auto moved = engine::Files::Move(current, previous); !moved) return fail(moved.error);
    }
    if (auto moved = engine::Files::Move(next, current); !moved) {
        // The old set returns to its place before the failure is reported, as the files in use
        // must be there again when the caller goes on.
        if (hadCurrent) engine::Files::Move(previous, current);
        return fail(moved.error);
    }
    // The new set is already in use here, so a failed clean-up is only a warning;
    // FinishDataReplacement tries the deletion again at the next start.
    fs::remove_all(previous, ec);
    if (ec) Log::Warning("The previous data files stay in {}: {}", previous.string(), ec.message());
    return true;
}

// Decides by which folders exist. With a current folder the swap had either not begun or was
// already done, so the two others are only leftovers. With none but a previous one, the swap
// stopped between its two moves and is finished here. A next folder alone proves nothing about
// being complete and is deleted.
void FileManager::FinishDataReplacement() const {
    const fs::path current = VxUtilities::SavePath() / ToString(EFileType::Data);
    const fs::path next = VxUtilities::SavePath() / kNextDataFolder;
    const fs::path previous = VxUtilities::SavePath() / kPreviousDataFolder;
    if (!engine::Files::ExistsAsEntry(current) && engine::Files::IsFolder(previous)) {
        // The set in use had been moved aside, so the new one was complete: it goes in (its files
        // carry, or have in the preference store, their own records). Without it the old set
        // comes back.
        const fs::path& whole = engine::Files::IsFolder(next) ? next : previous;
        if (auto moved = engine::Files::Move(whole, current); moved) {
            Log::Warning("A replacement of the data files was cut short; finished it from {}", whole.string());
        } else {
            Log::Error("A replacement of the data files was cut short and cannot be finished: {}", moved.error);
            // Returning here keeps both folders, so the next start can try again; the deletions
            // below would destroy the last copies of the data.
            return;
        }
    }
    std::error_code ec;
    fs::remove_all(next, ec);
    fs::remove_all(previous, ec);
}

void FileManager::RemoveFolder(EFileType type) {
    if (type == EFileType::Invalid) return;
    std::error_code ec;
    fs::remove_all(VxUtilities::SavePath() / ToString(type), ec);  // links are removed, not followed
    if (ec) Log::Warning("Could not empty the {} cache: {}", ToString(type), ec.message());
}

// Files are judged by their names alone, so this belongs before the first batch starts, as in
// OnCreate; later it could delete the temporary file of a running transfer.
void FileManager::RemoveLeftOverTemporaries() const {
    for (EFileType type : kCachedKinds) {
        const auto list = engine::Files::List(VxUtilities::SavePath() / ToString(type));
        if (!list) continue;
        for (const fs::path& p : list.value) {
            const std::string name = p.filename().string();
            if (name.find(".part-") != std::string::npos || name.find(".tmp-") != std::string::npos) engine::Files::Delete(p);
        }
    }
}

// --- Lifecycle -----------------------------------------------------------------------------------

void FileManager::OnCreate() {
    GenericManager::OnCreate();
    if (Owner().IsDestroyed()) return;  // a duplicate
    engine::Engine& engine = engine::Engine::Current();
    _http = engine.GetSubsystem<engine::HttpClient>();
    // An HTTP client already registered with the engine is shared; one is added only when there is
    // none.
    if (!_http) _http = &engine.AddSubsystem<engine::HttpClient>();
    LocalDataManager::SetFileCacheLookup(this);
    RemoveLeftOverTemporaries();
    FinishDataReplacement();
}

void FileManager::OnDestroy() {
    // A duplicate must not run this part: it would clear the cache lookup that the live manager
    // registered.
    if (InstanceId() == UID) {
        for (auto& [id, batch] : _currentDownloads) {
            // The listeners go before the abort, so that requesters hear nothing while the manager
            // is torn down.
            batch->NullCallBacks();
            batch->AbortRequests();
        }
        _currentDownloads.clear();
        _downloadReferences.clear();
        LocalDataManager::SetFileCacheLookup(nullptr);
    }
    GenericManager::OnDestroy();
}

// Requests without an owner share the key 0, so RemoveReference with a null owner detaches the
// listeners of all of them together.
int FileManager::OwnerKey(const engine::Object* owner) { return owner ? owner->InstanceId() : 0; }

// --- Requests ------------------------------------------------------------------------------------

bool FileManager::GetFile(const engine::Object* owner, FMCompleteCallback onComplete, FMFailCallback onFail,
                          FMProgressCallback onProgress, bool needDataOnDownload, std::vector<std::string> urls) {
    // True means that the whole list is cached and no callback was called, so the caller fetches
    // the contents itself. False means that the callbacks have been used or kept: onFail was
    // called, or a batch will report later.
    return Request(owner, std::move(onComplete), std::move(onFail), std::move(onProgress), needDataOnDownload, std::move(urls), false);
}

// Runs its checks from cheap to costly and registers nothing until they have passed, so a request
// refused on the way leaves no reference or batch behind. The result is true only when nothing has
// to be fetched.
bool FileManager::Request(const engine::Object* owner, FMCompleteCallback onComplete, FMFailCallback onFail,
                          FMProgressCallback onProgress, bool needDataOnDownload, std::vector<std::string> urls, bool staged) {
    auto fail = [&onFail] {
        if (onFail) onFail();
        return false;
    };
    if (urls.empty()) return fail();
    std::erase_if(urls, [](const std::string& u) { return u.empty(); });
    if (urls.empty()) return fail();

    // The prefix keeps a staged download from joining a normal one of the same URLs, which would
    // store its files in the folder in use.
    const std::string id = staged ? "staged-" + DownloadId(urls) : DownloadId(urls);
    for (const std::string& u : urls) {
        if (GetFileType(u) == EFileType::Invalid) {
            Log::Warning("Not downloading {}: its file kind is not known", u);
            return fail();
        }
    }
    // Holds positions in `urls`, not URLs: with the second of three files cached it is {0, 2}.
    // Only these are requested, while the finished batch still delivers the complete list in its
    // order.
    std::vector<size_t> missing;
    for (size_t i = 0; i < urls.size(); ++i) {
        if (!IsStored(urls[i], staged)) missing.push_back(i);
    }
    if (missing.empty()) return true;

    for (size_t i : missing) {
        // One URL that may not be fetched refuses the whole list before a transfer starts.
        // StartBatch relies on this check when it uses the address without testing it.
        if (!FetchUrlOf(urls[i])) return fail();
    }
    // Without a Reachability subsystem the download is simply tried.
    if (auto* reach = engine::Engine::Current().GetSubsystem<engine::Reachability>(); reach && !reach->IsNetworkReachable()) {
        return fail();
    }

    const int key = OwnerKey(owner);
    std::vector<std::string>& references = _downloadReferences[key];
    // An owner's list names a batch once, however often the owner asks for it; each request still
    // adds a listener of its own.
    if (std::find(references.begin(), references.end(), id) == references.end()) references.push_back(id);

    FMDownloadObject::Listener listener{key, std::move(onComplete), std::move(onFail), std::move(onProgress)};
    // The same list is already under way, so no second transfer starts. The newcomer hears
    // progress from now on and the common end.
    if (const auto it = _currentDownloads.find(id); it != _currentDownloads.end()) {
        it->second->AppendDownload(std::move(listener), needDataOnDownload);
        return false;
    }

    auto batch = std::make_shared<FMDownloadObject>();
    batch->CreateRequest(std::move(urls), id, std::move(listener), needDataOnDownload);
    batch->RequestUrls = std::move(missing);
    batch->Staged = staged;
    // The batch must be registered before StartBatch, which looks it up by its id to start the
    // progress routine, and OnFailure ignores a batch that is not in the map.
    _currentDownloads.emplace(id, batch);
    StartBatch(*batch);
    return false;
}

void FileManager::StartBatch(FMDownloadObject& batch) {
    if (batch.IsDownloadStarted) return;
    batch.IsDownloadStarted = true;
    const BaseSettings& settings = BaseSettings::Instance();
    const std::string randomHex = FMDownloadObject::RandomHex();
    batch.Requests.reserve(batch.RequestUrls.size());
    for (size_t k = 0; k < batch.RequestUrls.size(); ++k) {
        const std::string& url = batch.Urls[batch.RequestUrls[k]];
        engine::HttpRequestOptions options;
        options.maxBytes = settings.MaxDownloadBytes;
        options.timeoutSeconds = settings.DownloadTimeoutSeconds;
        const EFileType type = GetFileType(url);
        // Pictures and sounds are checked when read (a torn file does not decode, and is then
        // removed), so they skip the flush to the disk that would cost more than the transfer;
        // videos are not decoded here and are flushed.
        options.syncToDisk = type == EFileType::Video;
        if (type != EFileType::Data) {
            // Streamed to a temporary file beside its place, renamed there once complete.
            const fs::path path = GetFilePath(url);
            if (EnsureKindFolder(path.parent_path())) options.destinationPath = path.string();
            else options.destinationPath = (path.parent_path() / "unwritable").string();
        }
        FMDownloadObject* b = &batch;
        // The cache buster goes only on the address that is fetched; the file is stored under the
        // plain URL, or each download would get a new name. The callback carries k, the position
        // in RequestUrls, from which OnRequestDone finds that URL again.
        batch.Requests.push_back(_http->Get(FMDownloadObject::CacheBuster(*FetchUrlOf(url), randomHex, k),
                                            {.onComplete = [this, b, k](const engine::HttpRequest& r) { OnRequestDone(*b, k, r); }},
                                            std::move(options)));
    }
    // The routine gets a shared pointer of its own, so the batch it reads each frame stays alive
    // for as long as the routine does.
    batch.ProgressRoutine = StartRoutine(UpdateBatchProgress(_currentDownloads.at(batch.Id)));
}

engine::Routine FileManager::UpdateBatchProgress(std::shared_ptr<FMDownloadObject> batch) {
    // The loop has no end of its own: OnBatchComplete and OnFailure stop the routine.
    while (true) {
        batch->ReportProgress(static_cast<float>(batch->BatchProgress()));
        co_await engine::NextFrame();
    }
}

void FileManager::OnRequestDone(FMDownloadObject& batch, size_t requestIndex, const engine::HttpRequest& request) {
    const std::string& url = batch.Urls[batch.RequestUrls[requestIndex]];
    if (request.Result() != engine::HttpResult::Ok) {
        Log::Warning("Download Failed for Url ->  {}  , Error  -> {}", request.Url(), request.Error());
        OnFailure(batch);
        return;
    }
    // Data files arrive in memory and are stored here, while the other kinds were streamed to
    // their place during the transfer. A store that fails ends the batch just as a failed transfer
    // does.
    if (GetFileType(url) == EFileType::Data) {
        const fs::path path = StoredPath(url, batch.Staged);
        try {
            if (!EnsureKindFolder(path.parent_path())) throw SaveError("the cache folder is not usable");
            VxUtilities::SaveJson(request.Body(), StoredKey(url, batch.Staged), path.parent_path(), "." + GetFileFormat(url));
        } catch (const SaveError& e) {
            Log::Warning("Download Failed for Url ->  {}  , Error  -> {}", request.Url(), e.what());
            OnFailure(batch);
            return;
        }
    }
    // Failures return above, so this counts stored files only. It is compared with the requests,
    // not the URLs: with three URLs of which one was cached, the second arrival completes the
    // batch.
    if (++batch.downloadCounter < static_cast<int>(batch.Requests.size())) return;
    OnBatchComplete(batch);
}

bool FileManager::BuildResult(const std::vector<std::string>& urls, bool needData, bool staged, FMDownloadResult& result) {
    // The first URL gives the kind for the whole result. In a mixed list the files still go to the
    // lists of their own kinds, so positions there need not match those of the URLs.
    result.Type = urls.empty() ? EFileType::Invalid : GetFileType(urls.front());
    // When nobody wants the contents the files are not opened, so a broken one is not noticed
    // here.
    if (!needData) return true;
    for (const std::string& url : urls) {
        const EFileType type = GetFileType(url);
        const fs::path path = StoredPath(url, staged);
        bool ok = true;
        switch (type) {
            case EFileType::Video:
                ok = IsRegularFile(path);
                result.Texts.push_back("file://" + path.string());
                break;
            case EFileType::Data: {
                std::optional<std::string> text;
                if (IsRegularFile(path)) text = VxUtilities::LoadJsonData(StoredKey(url, staged), path.parent_path(), "." + GetFileFormat(url));
                ok = text.has_value();
                result.Texts.push_back(text ? std::move(*text) : std::string());
                break;
            }
            case EFileType::Image: {
                auto image = LoadImageFromCache(url);
                ok = image != nullptr;
                result.Images.push_back(std::move(image));
                break;
            }
            case EFileType::Audio:
                // Both callbacks run before LoadAudioFromCache returns, so `ok` is set by the time
                // it is tested below.
                LoadAudioFromCache(path, [&](std::shared_ptr<engine::AudioClip> clip) { result.Clips.push_back(std::move(clip)); },
                                   [&] { ok = false; });
                break;
            case EFileType::Invalid:
                ok = false;
                break;
        }
        if (!ok) {
            Log::Warning("The cached file of {} cannot be read; it is removed and counts as not downloaded", url);
            // Removing the broken file makes IsStored false for it, so the next request downloads
            // it again instead of failing on the same copy.
            RemoveStored(url, staged);
            return false;
        }
    }
    return true;
}

void FileManager::OnBatchComplete(FMDownloadObject& batch) {
    // OnComplete and OnFailure erase the map's pointer to the batch; this one keeps it alive until
    // the function ends.
    const std::shared_ptr<FMDownloadObject> keep = _currentDownloads.at(batch.Id);
    StopRoutine(batch.ProgressRoutine);
    batch.ReportProgress(100.0f);
    FMDownloadResult result;
    if (!BuildResult(batch.Urls, batch.NeedDataOnComplete, batch.Staged, result)) {
        // The listeners are still attached at this point, so they get progress 0 after the 100
        // above, and then their failure callbacks.
        OnFailure(batch);
        return;
    }
    // The listeners are moved out and the batch is unregistered before they are called, so a
    // callback that asks for the same URLs again starts a new batch instead of joining this
    // finished one.
    std::vector<FMDownloadObject::Listener> listeners = std::move(batch.Listeners);
    batch.Listeners.clear();
    OnComplete(batch);
    for (const FMDownloadObject::Listener& l : listeners) {
        if (l.OnComplete) l.OnComplete(result);
    }
}

void FileManager::OnFailure(FMDownloadObject& batch) {
    const auto it = _currentDownloads.find(batch.Id);
    // The pointer is compared as well as the id, because a new batch for the same URLs may by then
    // stand under the same id.
    if (it == _currentDownloads.end() || it->second.get() != &batch) return;  // already ended
    const std::shared_ptr<FMDownloadObject> keep = it->second;
    batch.ReportProgress(0.0f);
    StopRoutine(batch.ProgressRoutine);
    batch.AbortRequests();
    std::vector<FMDownloadObject::Listener> listeners = std::move(batch.Listeners);
    batch.Listeners.clear();
    OnComplete(batch);
    for (const FMDownloadObject::Listener& l : listeners) {
        if (l.OnFailure) l.OnFailure();
    }
}

void FileManager::OnComplete(FMDownloadObject& batch) {
    // Runs for failed batches as well as completed ones and calls no listener. The id is taken out
    // of every owner's list, and owners left without a download are dropped. The erase at the end
    // may release the batch, so callers hold a pointer of their own.
    for (auto it = _downloadReferences.begin(); it != _downloadReferences.end();) {
        std::erase(it->second, batch.Id);
        it = it->second.empty() ? _downloadReferences.erase(it) : std::next(it);
    }
    _currentDownloads.erase(batch.Id);
}

void FileManager::RemoveReference(const engine::Object* owner, const FMDownloadObject* batch) {
    const auto entry = _downloadReferences.find(OwnerKey(owner));
    if (entry == _downloadReferences.end()) return;
    for (const std::string& id : entry->second) {
        const auto it = _currentDownloads.find(id);
        if (it == _currentDownloads.end()) continue;
        if (batch && it->second.get() != batch) continue;
        // Only the listeners go: the batch runs on, and its files still reach the cache for later
        // requests.
        it->second->RemoveListenersOf(entry->first);
    }
    _downloadReferences.erase(entry);
}

// --- Typed getters -------------------------------------------------------------------------------

namespace {

template <typename Callback, typename Pick>
FMCompleteCallback Adapt(Callback onComplete, Pick pick) {
    // The wrapper is a callable even when the getter got an empty callback, so Deliver can call
    // `done` without a test.
    return [onComplete = std::move(onComplete), pick](const FMDownloadResult& r) {
        if (onComplete) onComplete(pick(r));
    };
}

}  // namespace

void FileManager::Deliver(FMCompleteCallback done, const engine::Object* owner, FMFailCallback onFail,
                          FMProgressCallback onProgress, bool needData, std::vector<std::string> urls, bool staged) {
    // The list is moved into Request, so a copy stays here for the case in which everything is
    // cached. The callbacks are passed as copies for the same reason.
    std::vector<std::string> requested = urls;
    // On true the callbacks below run before the getter returns, so a caller must have its own
    // state ready before it asks.
    if (!Request(owner, done, onFail, onProgress, needData, std::move(urls), staged)) return;
    // Request judged the list without its empty URLs; left in, one would count here as a file of
    // unknown kind and fail the delivery.
    std::erase_if(requested, [](const std::string& u) { return u.empty(); });
    if (onProgress) onProgress(100.0f);
    FMDownloadResult result;
    // A cached file that turns out unreadable fails this request and is removed; fetching it again
    // is left to the next request.
    if (!BuildResult(requested, needData, staged, result)) {
        if (onFail) onFail();
        return;
    }
    done(result);
}

void FileManager::GetData(TextsCallback onComplete, const engine::Object* owner, FMFailCallback onFail,
                          FMProgressCallback onProgress, bool needDataOnComplete, std::vector<std::string> urls) {
    // The declared return type makes the lambda return a reference to the list in the result; a
    // plain lambda would copy the list.
    Deliver(Adapt(std::move(onComplete), [](const FMDownloadResult& r) -> const auto& { return r.Texts; }), owner,
            std::move(onFail), std::move(onProgress), needDataOnComplete, std::move(urls), false);
}

void FileManager::GetStagedData(TextsCallback onComplete, const engine::Object* owner, FMFailCallback onFail,
                                FMProgressCallback onProgress, std::vector<std::string> urls) {
    // The contents are always delivered here, as the staged texts are what the caller goes on to
    // store.
    Deliver(Adapt(std::move(onComplete), [](const FMDownloadResult& r) -> const auto& { return r.Texts; }), owner,
            std::move(onFail), std::move(onProgress), true, std::move(urls), true);
}

void FileManager::GetVideo(TextsCallback onComplete, const engine::Object* owner, FMFailCallback onFail,
                           FMProgressCallback onProgress, bool needDataOnComplete, std::vector<std::string> urls) {
    // Videos are delivered in Texts, as data files are, and the kind is taken from each URL, so
    // the data getter serves both.
    GetData(std::move(onComplete), owner, std::move(onFail), std::move(onProgress), needDataOnComplete, std::move(urls));
}

void FileManager::GetImage(ImagesCallback onComplete, const engine::Object* owner, FMFailCallback onFail,
                           FMProgressCallback onProgress, bool needDataOnComplete, std::vector<std::string> urls) {
    Deliver(Adapt(std::move(onComplete), [](const FMDownloadResult& r) -> const auto& { return r.Images; }), owner,
            std::move(onFail), std::move(onProgress), needDataOnComplete, std::move(urls), false);
}

void FileManager::GetAudio(ClipsCallback onComplete, const engine::Object* owner, FMFailCallback onFail,
                           FMProgressCallback onProgress, bool needDataOnComplete, std::vector<std::string> urls) {
    Deliver(Adapt(std::move(onComplete), [](const FMDownloadResult& r) -> const auto& { return r.Clips; }), owner,
            std::move(onFail), std::move(onProgress), needDataOnComplete, std::move(urls), false);
}

// --- Decoding ------------------------------------------------------------------------------------

std::shared_ptr<engine::Texture> FileManager::LoadImageFromCache(std::string_view url) {
    const std::string id = GetFileId(url);
    for (int i = Texture2dCacheLimit - 1; i >= 0; --i) {
        // A hit shares the texture already decoded and does not read the file; a slot without a
        // texture is unused and is passed over.
        const auto& slot = _imageCache2[static_cast<size_t>(i)];
        if (slot.second && slot.first == id) return slot.second;
    }
    const std::optional<std::vector<uint8_t>> bytes = ReadCachedFile(GetFilePath(url));
    if (!bytes) return nullptr;
    std::optional<engine::Image> image = engine::Image::Decode(*bytes);
    if (!image) return nullptr;
    auto texture = engine::Texture::Create(GetFileName(url), image->width, image->height, std::move(image->rgba));

    // The previous occupant of the slot is released here (its last user lets the texture go).
    _imageCache2[static_cast<size_t>(_imageCache2Index)] = {id, texture};
    // The slot to replace moves back and forth instead of wrapping round: with three slots, from 0
    // upwards, it goes 0, 1, 2, 1, 0, 1. The limit must be at least 2, since with one slot the
    // index would step to 1, past the end.
    if (_imageCache2Index + _imageCache2Dir > Texture2dCacheLimit - 1) _imageCache2Dir = -1;
    if (_imageCache2Index + _imageCache2Dir < 0) _imageCache2Dir = 1;
    _imageCache2Index += _imageCache2Dir;
    return texture;
}

// Calls one of the two callbacks, before it returns: onLoad with the decoded clip, or onFail when
// the file is missing, empty or does not decode. The clip is named after the file without its
// extension.
void FileManager::LoadAudioFromCache(const fs::path& path, const std::function<void(std::shared_ptr<engine::AudioClip>)>& onLoad,
                                     const FMFailCallback& onFail) {
    std::shared_ptr<engine::AudioClip> clip;
    if (const std::optional<std::vector<uint8_t>> bytes = ReadCachedFile(path); bytes && !bytes->empty()) {
        clip = engine::AudioDecoder::DecodeMp3(bytes->data(), bytes->size(), path.stem().string());
    }
    if (clip) {
        if (onLoad) onLoad(std::move(clip));
    } else if (onFail) {
        onFail();
    }
}

}  // namespace game
