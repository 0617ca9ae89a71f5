#pragma once
// A move-only callable with its state stored inline: no heap allocation, ever.
//
// Channels, routines and tweens keep callbacks that are subscribed and dropped during play
// (pooled objects re-subscribe each time they are reused). std::function would allocate for
// any capture larger than two pointers; this type refuses such captures at compile time instead,
// so the steady-state frame stays allocation-free by construction.

#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <typename Signature, std::size_t Capacity = 48>
class InplaceFunction;

template <typename R, typename... Args, std::size_t Capacity>
class InplaceFunction<R(Args...), Capacity> {
public:
    InplaceFunction() = default;
    InplaceFunction(std::nullptr_t) {}

    template <typename F, typename D = std::decay_t<F>,
              typename = std::enable_if_t<!std::is_same_v<D, InplaceFunction> && std::is_invocable_r_v<R, D&, Args...>>>
    InplaceFunction(F&& f) {  // NOLINT: implicit like std::function
        static_assert(sizeof(D) <= Capacity, "callable too large for InplaceFunction: capture less");
        static_assert(alignof(D) <= alignof(std::max_align_t), "over-aligned callable");
        new (_storage) D(std::forward<F>(f));
        _invoke = [](void* s, Args... args) -> R { return (*static_cast<D*>(s))(std::forward<Args>(args)...); };
        _manage = [](void* dst, void* src, bool move) {
            if (move) {
                new (dst) D(std::move(*static_cast<D*>(src)));
                static_cast<D*>(src)->~D();
            } else {
                static_cast<D*>(dst)->~D();
            }
        };
    }

    InplaceFunction(InplaceFunction&& o) noexcept { MoveFrom(o); }
    InplaceFunction& operator=(InplaceFunction&& o) noexcept {
        if (this != &o) {
            Reset();
            MoveFrom(o);
        }
        return *this;
    }
    InplaceFunction(const InplaceFunction&) = delete;
    InplaceFunction& operator=(const InplaceFunction&) = delete;
    ~InplaceFunction() { Reset(); }

    R operator()(Args... args) const { return _invoke(const_cast<unsigned char*>(_storage), std::forward<Args>(args)...); }
    explicit operator bool() const { return _invoke != nullptr; }

    void Reset() {
        if (_manage) _manage(_storage, nullptr, false);
        _invoke = nullptr;
        _manage = nullptr;
    }

private:
    void MoveFrom(InplaceFunction& o) {
        if (!o._invoke) return;
        o._manage(_storage, o._storage, true);
        _invoke = o._invoke;
        _manage = o._manage;
        o._invoke = nullptr;
        o._manage = nullptr;
    }

    alignas(std::max_align_t) unsigned char _storage[Capacity];
    R (*_invoke)(void*, Args...) = nullptr;
    void (*_manage)(void*, void*, bool) = nullptr;
};

}  // namespace engine
