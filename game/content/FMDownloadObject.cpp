/*
 * Holds the listeners and requests of one batch and does its small sums: who is told, how far it
 * has come, and what is added to a request's URL. Joining a batch can switch the delivery of
 * contents on but not off.
 */
#include "game/content/FMDownloadObject.h"

#include "engine/util/Digest.h"

#include <algorithm>
#include <array>
#include <random>

namespace game {

void FMDownloadObject::CreateRequest(std::vector<std::string> urls, std::string id, Listener first,
                                     bool needDataOnComplete) {
    Urls = std::move(urls);
    Id = std::move(id);
    OwnerKey = first.OwnerKey;
    NeedDataOnComplete = needDataOnComplete;
    Listeners.push_back(std::move(first));
}

void FMDownloadObject::AppendDownload(Listener listener, bool needDataOnComplete) {
    NeedDataOnComplete = NeedDataOnComplete || needDataOnComplete;
    Listeners.push_back(std::move(listener));
}

void FMDownloadObject::RemoveListenersOf(int ownerKey) {
    std::erase_if(Listeners, [ownerKey](const Listener& l) { return l.OwnerKey == ownerKey; });
}

int FMDownloadObject::BatchProgress() const {
    // A batch with nothing to fetch counts as done, which also keeps the division below from
    // dividing by zero.
    if (Requests.empty()) return 100;
    double sum = 0;
    // Negative progress is raised to 0 so that it cannot pull the mean down: 0.5 and -1 give 0.5 /
    // 2 * 100 = 25.
    for (const engine::HttpRequest& r : Requests) sum += std::max(0.0f, r.Progress());
    return static_cast<int>(sum / static_cast<double>(Requests.size()) * 100.0);
}

void FMDownloadObject::ReportProgress(float percent) const {
    for (const Listener& l : Listeners) {
        if (l.OnProgress) l.OnProgress(percent);
    }
}

void FMDownloadObject::AbortRequests() {
    for (engine::HttpRequest& r : Requests) r.Abort();
}

std::string FMDownloadObject::CacheBuster(const std::string& url, const std::string& randomHex, size_t k) {
    const char separator = url.find('?') == std::string::npos ? '?' : '&';
    std::string out = url;
    out += separator;
    out += "p=";
    // The index wraps round: with 32 characters, k = 33 takes character 1 again.
    if (!randomHex.empty()) out += randomHex[k % randomHex.size()];
    return out;
}

std::string FMDownloadObject::RandomHex() {
    std::random_device device;
    std::array<uint32_t, 4> seed{};
    for (uint32_t& v : seed) v = device();
    const auto digest = engine::Digest::Md5(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(seed.data()), sizeof(seed)));
    return engine::Digest::ToHex(digest, /*upperCase=*/true);
}

}  // namespace game
