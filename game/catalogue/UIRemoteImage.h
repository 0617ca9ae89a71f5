#pragma once
// A picture on an interface image that comes from a URL through the download cache. Setting the
// URL loads it at once when _loadOnReceive is set; otherwise it loads 1.5 s after the image is
// enabled. An empty URL loads nothing. A decoded picture with under 1000 bytes of pixels is
// ignored ("Texture Size too small"); a failure logs "Fail to download : " and the URL and leaves
// the image without a picture. Disabling it drops its download references.
//
// A picture that is still in use somewhere (another image shows it) is taken as it is, without
// asking the download cache again: a list that reuses its images as it scrolls then changes
// pictures without reading a file or allocating.

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {
class Texture;
class UiImage;
}  // namespace engine

namespace game {

class UIRemoteImage : public engine::Component {
public:
    static constexpr float kLoadDelay = 1.5f;
    static constexpr size_t kMinPixelBytes = 1000;

    bool _loadOnReceive = false;
    engine::Ref<engine::UiImage> _image;  // this object's image when not set

    const std::string& Url() const { return _url; }
    void SetUrl(std::string_view url);
    void Load();

    void OnEnable() override;
    void OnDisable() override;

private:
    struct UrlHash {
        using is_transparent = void;
        size_t operator()(std::string_view url) const { return std::hash<std::string_view>{}(url); }
    };
    // The pictures loaded so far, by URL, as long as something shows them.
    static std::unordered_map<std::string, std::weak_ptr<engine::Texture>, UrlHash, std::equal_to<>>& Loaded();

    engine::Routine LoadLater();
    void Show(const std::shared_ptr<engine::Texture>& texture);

    std::string _url;
    engine::RoutineHandle _pending;
};

}  // namespace game
