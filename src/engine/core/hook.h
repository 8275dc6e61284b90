// A function that a lower layer of the code calls and a higher layer provides. The lower layer
// defines the hook beside the code that calls it; the higher one sets it with a HookSetting
// beside the function it provides, linked in as the kinds' registrations are, so that the lower
// layer needs nothing of the higher one at link time either. A hook is constant-initialised,
// there before any setting runs, whatever the order of the files' start-up. Calling one that
// nothing set stops the program with the hook's name.
#pragma once

#include <utility>

namespace kv {

// Reports a hook called before anything set it, and ends the program.
[[noreturn]] void hook_unset(const char* name);

template <class Sig> class Hook;

template <class R, class... Args> class Hook<R(Args...)> {
  public:
    using Fn = R (*)(Args...);
    constexpr explicit Hook(const char* name) : name_(name) {}
    Hook(const Hook&) = delete;
    Hook& operator=(const Hook&) = delete;

    R operator()(Args... args) const {
        if (!fn_) hook_unset(name_);
        return fn_(std::forward<Args>(args)...);
    }
    void set(Fn fn) { fn_ = fn; }

  private:
    const char* name_;
    Fn fn_ = nullptr;
};

// Sets `hook` to `fn` at start-up: a static HookSetting beside the function.
template <class Sig> struct HookSetting {
    HookSetting(Hook<Sig>& hook, typename Hook<Sig>::Fn fn) { hook.set(fn); }
};

} // namespace kv
