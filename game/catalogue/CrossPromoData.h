#pragma once
// One promotion of another app: the pictures of its banner and full-screen forms and its store
// links; a tap opens GooglePlayLink. Read from a category collection: a JSON object whose
// "Collections" array holds one object per promotion. Entries that are not objects, objects with
// none of the four fields, and entries whose fields are not texts are skipped; missing fields
// are empty.

#include <string>
#include <string_view>
#include <vector>

namespace game {

enum class PromoAdsStyle { Fullscreen = 0, Banner = 1 };

struct CrossPromoData {
    std::string Banner;
    std::string Fullscreen;
    std::string AppStoreLink;
    std::string GooglePlayLink;

    // The promotions of a collection's text; empty (logged) when the text is not a collection.
    static std::vector<CrossPromoData> ReadCollection(std::string_view text);
};

}  // namespace game
