#pragma once
// The plain name of a type, without its namespaces: TypeName<game::LocalDataManager>() is
// "LocalDataManager". Managers name the scene objects they create after their type, and a
// configuration record is looked up under its type's name, so the text must be the class name
// exactly as written, which the compiler's own spelling of the type gives.

#include <string_view>

namespace game {

template <typename T>
constexpr std::string_view TypeName() {
    // GCC spells the function "... TypeName() [with T = ns::Name; std::string_view = ...]".
    constexpr std::string_view full = __PRETTY_FUNCTION__;
    constexpr std::string_view marker = "T = ";
    constexpr size_t start = full.find(marker) + marker.size();
    constexpr size_t end = full.find_first_of(";]", start);
    constexpr std::string_view qualified = full.substr(start, end - start);
    // Drop the namespaces and enclosing classes: everything up to the last "::" outside the
    // template arguments.
    constexpr size_t args = qualified.find('<');
    constexpr size_t cut = qualified.substr(0, args).rfind("::");
    return cut == std::string_view::npos ? qualified : qualified.substr(cut + 2);
}

}  // namespace game
