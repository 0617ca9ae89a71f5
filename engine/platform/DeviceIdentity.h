#pragma once
// The device's unique identifier: a random 128-bit number written as 32 hexadecimal digits,
// made at the first call on this device and kept in the preference store under
// "DeviceUniqueIdentifier", so it stays the same across launches and changes only when the
// app's data is wiped. It names nothing outside the app and is never sent anywhere by itself.

#include <string>

namespace engine {

class DeviceIdentity {
public:
    static constexpr const char* kPrefsKey = "DeviceUniqueIdentifier";

    static std::string UniqueIdentifier();
};

}  // namespace engine
