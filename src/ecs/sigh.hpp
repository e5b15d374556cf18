// Signals: a delegate bound to a free function or to a member function and its instance, a signal
// holding a list of delegates, and a sink through which listeners connect, as in EnTT 3.x.
#pragma once

// The registry keeps EnTT's names (snake_case), so that game code reads as EnTT's does.
// NOLINTBEGIN(readability-identifier-naming)

#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace ecs {

template <typename> class delegate;

// Listeners return nothing; the payload (object or extra first argument) is kept as a pointer so
// that two delegates compare equal exactly when they call the same function on the same payload.
template <typename... Args> class delegate<void(Args...)> {
  public:
    template <auto Candidate> void connect() noexcept {
        instance = nullptr;
        function = [](const void*, Args... args) {
            std::invoke(Candidate, std::forward<Args>(args)...);
        };
    }

    // Candidate is a member function of Type, or a free function taking Type& first.
    template <auto Candidate, typename Type> void connect(Type& value_or_instance) noexcept {
        instance = &value_or_instance;
        function = [](const void* payload, Args... args) {
            auto* self = static_cast<Type*>(const_cast<void*>(payload));
            std::invoke(Candidate, *self, std::forward<Args>(args)...);
        };
    }

    template <auto Candidate, typename Type> void connect(Type* value_or_instance) noexcept {
        connect<Candidate>(*value_or_instance);
    }

    const void* data() const noexcept { return instance; }
    explicit operator bool() const noexcept { return function != nullptr; }

    void operator()(Args... args) const { function(instance, std::forward<Args>(args)...); }

    bool operator==(const delegate&) const = default;

  private:
    const void* instance{nullptr};
    void (*function)(const void*, Args...){nullptr};
};

template <typename> class sigh;
template <typename> class sink;

template <typename... Args> class sigh<void(Args...)> {
    friend class sink<sigh<void(Args...)>>;

  public:
    std::size_t size() const noexcept { return calls.size(); }
    bool empty() const noexcept { return calls.empty(); }

    // The last connected listener runs first, as in EnTT. Each delegate is copied before the
    // call so that a listener may connect or disconnect listeners while the signal is published.
    void publish(Args... args) const {
        for (auto pos = calls.size(); pos > 0; --pos) {
            if (pos <= calls.size()) {
                const auto call = calls[pos - 1];
                call(args...);
            }
        }
    }

  private:
    std::vector<delegate<void(Args...)>> calls;
};

template <typename... Args> class sink<sigh<void(Args...)>> {
    using delegate_type = delegate<void(Args...)>;

  public:
    explicit sink(sigh<void(Args...)>& ref) noexcept : signal{&ref} {}

    bool empty() const noexcept { return signal->calls.empty(); }

    // Connecting is idempotent: an earlier connection of the same function and instance is
    // dropped first, so a listener never runs twice for one event.
    template <auto Candidate, typename... Type> void connect(Type&&... value_or_instance) {
        disconnect<Candidate>(value_or_instance...);
        delegate_type call;
        call.template connect<Candidate>(value_or_instance...);
        signal->calls.push_back(call);
    }

    template <auto Candidate, typename... Type> void disconnect(Type&&... value_or_instance) {
        delegate_type call;
        call.template connect<Candidate>(value_or_instance...);
        std::erase(signal->calls, call);
    }

    // Drops every listener bound to this instance.
    template <typename Type> void disconnect(Type& value_or_instance) {
        disconnect(&value_or_instance);
    }

    template <typename Type> void disconnect(Type* value_or_instance) {
        const void* target = value_or_instance;
        std::erase_if(signal->calls,
                      [target](const delegate_type& call) { return call.data() == target; });
    }

  private:
    sigh<void(Args...)>* signal;
};

} // namespace ecs

// NOLINTEND(readability-identifier-naming)
