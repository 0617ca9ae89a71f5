#pragma once
// A picture on an interface image that comes from a URL through the download cache. Setting the
// URL loads it at once when _loadOnReceive is set; otherwise it loads 1.5 s after the image is
// enabled. An empty URL loads nothing. A decoded picture with under 1000 bytes of pixels is
// ignored ("Texture Size too small"); a failure logs "Fail to download : " and the URL and leaves
// the image without a picture. Disabling it drops its download references.

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

#include <string>
#include <string_view>

namespace engine {
class UiImage;
}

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
    engine::Routine LoadLater();

    std::string _url;
    engine::RoutineHandle _pending;
};

}  // namespace game
