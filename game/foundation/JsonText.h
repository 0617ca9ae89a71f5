#pragma once
// Records to and from JSON text, for the keyed records of the local data store and the stored
// configuration files. Any type that nlohmann::json can convert (to_json / from_json next to
// the type) works; include this header where `SetData`, `GetData` or `GetConfig` is used with
// such a type. A type can instead provide its own `ToJsonText` / `FromJsonText` overloads in its
// namespace.
//
// Writing keeps the record's field order when its to_json accepts nlohmann::ordered_json (the
// NLOHMANN_DEFINE_TYPE macros make it accept both); with a to_json for nlohmann::json only, the
// keys come out sorted. Reading does not depend on the order.

#include "game/foundation/JsonTextFwd.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <type_traits>

namespace game {

template <typename T>
std::string ToJsonText(const T& value) {
    using Ordered = nlohmann::ordered_json;
    // Texts that are not valid UTF-8 are written with U+FFFD instead of failing.
    if constexpr (std::is_constructible_v<Ordered, const T&>) {
        return Ordered(value).dump(-1, ' ', false, Ordered::error_handler_t::replace);
    } else {
        return nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
}

template <typename T>
bool FromJsonText(std::string_view text, T& out) {
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) return false;
    try {
        out = j.template get<T>();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

}  // namespace game
