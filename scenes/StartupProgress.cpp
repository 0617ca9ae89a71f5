/*
 * Keeps the shares in one static list, created on first use, that the other functions add to, poll
 * or empty.
 */
#include "scenes/StartupProgress.h"

#include <algorithm>

namespace scenes {

std::vector<StartupProgress::Share>& StartupProgress::Shares() {
    static std::vector<Share> shares;
    return shares;
}

void StartupProgress::Add(Share share) { Shares().push_back(std::move(share)); }

void StartupProgress::Clear() { Shares().clear(); }

float StartupProgress::Fraction() {
    float done = 0, total = 0;
    for (const Share& s : Shares()) {
        const float weight = std::max(0.0f, s.Weight);
        // A share without a function counts as done. Weights 1 and 3 at fractions 1 and 0.5 give
        // 2.5 / 4 = 0.625.
        done += weight * std::clamp(s.Fraction ? s.Fraction() : 1.0f, 0.0f, 1.0f);
        total += weight;
    }
    return total > 0 ? done / total : 1.0f;
}

bool StartupProgress::IsComplete() {
    // A share of weight 0 does not move the bar but still holds this back.
    return std::all_of(Shares().begin(), Shares().end(), [](const Share& s) { return !s.Fraction || s.Fraction() >= 1.0f; });
}

void StartupProgress::WaitUntilComplete() {
    for (const Share& s : Shares()) {
        if (s.Wait) s.Wait();
    }
}

}  // namespace scenes
