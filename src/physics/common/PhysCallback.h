#pragma once
#include <type_traits>
#include <utility>

namespace physics::common {

// A non-owning reference to a callable, for the callbacks of queries, ray
// casts and pair reports. It never allocates; the callable must outlive the
// call it is handed to.
template <class Sig>
class PhysCallback;

template <class R, class... Args>
class PhysCallback<R(Args...)> {
public:
    PhysCallback() = default;
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, PhysCallback>>>
    PhysCallback(F&& f) : object_(const_cast<void*>(static_cast<const void*>(&f))) {
        call_ = [](void* o, Args... args) -> R {
            return (*static_cast<std::remove_reference_t<F>*>(o))(std::forward<Args>(args)...);
        };
    }

    R operator()(Args... args) const { return call_(object_, std::forward<Args>(args)...); }
    explicit operator bool() const { return call_ != nullptr; }

private:
    void* object_ = nullptr;
    R (*call_)(void*, Args...) = nullptr;
};

}  // namespace physics::common
