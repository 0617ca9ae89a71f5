#pragma once
// An ad network's app key for one platform: `Key` names the platform ("android"), `Value` is the
// key. Entries are editor data on the ad system; the program holds no key (the scene takes it
// from the settings).

#include <string>

namespace game {

struct Apikey {
    std::string Key;
    std::string Value;
};

}  // namespace game
