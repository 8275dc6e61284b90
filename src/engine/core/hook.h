// What a higher layer of the code gives a lower one once for the whole program, in one of two
// kinds. A Hook is a function that the lower layer calls: it defines the hook beside the code
// that calls it, and the higher one sets it with a HookSetting beside the function it provides.
// A RegisteredOnce is a value the lower layer reads (the layers' painter, the terrain's, the
// features), given by a registration object beside what it registers. A hook is a RegisteredOnce
// of a function, and both follow one rule: constant-initialised, there before any setting runs
// whatever the order of the files' start-up, linked in as the kinds' registrations are so that
// the lower layer needs nothing of the higher one at link time either; a second setting stops the
// program naming it, as does a use with none. Each setting notes the name, so that a test of the
// linked program can see that everything it defines is set.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace kv {

// Reports a fault of the registration `name` (`what`: "given twice", ...), and ends the program.
[[noreturn]] void registration_fault(const char* name, const char* what);

// Stops the program for what a registration of a table (`name`) was given a second time: "`name`
// of `of` given twice". The one form in which every table's registrations refuse a second giving.
[[noreturn]] inline void given_twice(const char* name, const std::string& of) {
    registration_fault(name, ("of " + of + " given twice").c_str());
}

// Keeps `value` under `key` in `table`, a map that the registration `name` fills at start-up; a
// key given twice stops the program (given_twice), naming it as `of`.
template <class Map>
void keep_once(Map& table, typename Map::key_type key, typename Map::mapped_type value,
               const char* name, const std::string& of) {
    if (!table.emplace(std::move(key), std::move(value)).second) given_twice(name, of);
}

// The names of the hooks set so far, in the order their settings ran.
const std::vector<const char*>& hooks_set();
void note_hook_set(const char* name);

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

  protected:
    const char* name_;
    T value_{};
    bool set_ = false;
};

template <class Sig> class Hook;

template <class R, class... Args> class Hook<R(Args...)> : public RegisteredOnce<R (*)(Args...)> {
  public:
    using Fn = R (*)(Args...);
    using RegisteredOnce<Fn>::RegisteredOnce;

    R operator()(Args... args) const { return (**this)(std::forward<Args>(args)...); }
    // For a test that puts its own function in place (nullptr: unset): returns what was set, for
    // the test to put back.
    Fn replace_for_test(Fn fn) {
        const Fn was = this->set_ ? this->value_ : nullptr;
        this->value_ = fn;
        this->set_ = fn != nullptr;
        return was;
    }
};

// Sets `hook` to `fn` at start-up: a static HookSetting beside the function.
template <class Sig> struct HookSetting {
    HookSetting(Hook<Sig>& hook, typename Hook<Sig>::Fn fn) { hook.set(fn); }
};

} // namespace kv
