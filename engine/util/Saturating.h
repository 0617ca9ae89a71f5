#pragma once
// Integer arithmetic that stops at the type's limits instead of wrapping: for counts that come
// from stored files (a coin balance, a session count), where a value near the limit plus a
// little must stay the largest value, not turn negative.

#include <concepts>
#include <limits>

namespace engine {

template <std::integral T>
constexpr T SaturatingAdd(T a, T b) {
    T sum{};
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

template <std::integral T>
constexpr T SaturatingSub(T a, T b) {
    T difference{};
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    return b < 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

}  // namespace engine
