#pragma once
// The declarations of ToJsonText / FromJsonText, for headers whose templates convert records
// without pulling in the JSON library; the definitions are in JsonText.h, which the code that
// instantiates those templates includes.

#include <string>
#include <string_view>

namespace game {

template <typename T>
std::string ToJsonText(const T& value);
// False, leaving `out` unspecified, when the text is not JSON or does not fit T.
template <typename T>
bool FromJsonText(std::string_view text, T& out);

}  // namespace game
