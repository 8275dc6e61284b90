// A function that a lower layer of the code calls and a higher layer provides. The lower layer
// defines the hook beside the code that calls it; the higher one sets it with a HookSetting
// beside the function it provides, linked in as the kinds' registrations are, so that the lower
// layer needs nothing of the higher one at link time either. A hook is constant-initialised,
// there before any setting runs, whatever the order of the files' start-up. Calling one that
// nothing set stops the program with the hook's name. Each setting notes the hook's name, so that
// a test of the linked program can see that every hook it defines is set.
#pragma once

#include <utility>
#include <vector>

namespace kv {

// Reports a hook called before anything set it, and ends the program.
[[noreturn]] void hook_unset(const char* name);

// The names of the hooks set so far, in the order their settings ran.
const std::vector<const char*>& hooks_set();
void note_hook_set(const char* name);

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
    const char* name() const { return name_; }

  private:
    const char* name_;
    Fn fn_ = nullptr;
};

// Sets `hook` to `fn` at start-up: a static HookSetting beside the function.
template <class Sig> struct HookSetting {
    HookSetting(Hook<Sig>& hook, typename Hook<Sig>::Fn fn) {
        hook.set(fn);
        note_hook_set(hook.name());
    }
};

} // namespace kv
