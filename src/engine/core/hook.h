// A function that a lower layer of the code calls and a higher layer provides. The lower layer
// defines the hook beside the code that calls it; the higher one sets it with a HookSetting
// beside the function it provides, linked in as the kinds' registrations are, so that the lower
// layer needs nothing of the higher one at link time either. A hook is constant-initialised,
// there before any setting runs, whatever the order of the files' start-up. Calling one that
// nothing set stops the program with the hook's name, as does a second setting of it. Each
// setting notes the hook's name, so that a test of the linked program can see that every hook it
// defines is set.
#pragma once

#include <utility>
#include <vector>

namespace kv {

// Reports a hook called before anything set it, and ends the program.
[[noreturn]] void hook_unset(const char* name);
// Reports a fault of the registration `name` (`what`: "given twice", ...), and ends the program.
[[noreturn]] void registration_fault(const char* name, const char* what);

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
    void set(Fn fn) {
        if (fn_) registration_fault(name_, "set twice");
        fn_ = fn;
    }
    const char* name() const { return name_; }
    // For a test that puts its own function in place (nullptr: unset): returns what was set, for
    // the test to put back.
    Fn replace_for_test(Fn fn) { return std::exchange(fn_, fn); }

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

// What one registration gives the runtime at start-up for the whole program (the layers' painter,
// the terrain's, the features), kept as a hook keeps its function: constant-initialised, so
// that a registration may run first; a second registration stops the program, as does a use
// with none, each naming the registration. It notes its name as a hook's setting does, so that
// the test of the linked program sees it set.
template <class T> class RegisteredOnce {
  public:
    constexpr explicit RegisteredOnce(const char* name) : name_(name) {}
    RegisteredOnce(const RegisteredOnce&) = delete;
    RegisteredOnce& operator=(const RegisteredOnce&) = delete;

    void set(const T& value) {
        if (set_) registration_fault(name_, "given twice");
        value_ = value;
        set_ = true;
        note_hook_set(name_);
    }
    const T& operator*() const {
        if (!set_) registration_fault(name_, "used, but nothing linked in gives it");
        return value_;
    }
    const T* operator->() const { return &**this; }
    const char* name() const { return name_; }

  private:
    const char* name_;
    T value_{};
    bool set_ = false;
};

} // namespace kv
