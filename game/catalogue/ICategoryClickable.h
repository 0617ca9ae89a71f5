#pragma once
// What a content type does when one of its thumbnails is clicked: a component added to the
// clicked thumbnail's object (once, then reused), told which catalogue and thumbnail it acts for.

namespace game {

class CategorySystemInfo;
class ThumbnailHelper;

class ICategoryClickable {
public:
    virtual ~ICategoryClickable() = default;
    virtual void OnClick(CategorySystemInfo& categoryInfo, ThumbnailHelper& clickedOn) = 0;
};

}  // namespace game
