#pragma once

#include <functional>
#include <type_traits>
#include <utility>

// Runs a user action (a menu command, a button, a timer) so that no error escapes into the event
// loop: a database, link or remote error, or anything else thrown, is shown through the Prompt as
// an error and the action ends there. False when the action failed.
bool RunGuarded(const std::function<void()> &action);

// A slot that runs fn guarded, for connect(); the signal's arguments are passed on when fn
// takes them.
template<typename Fn> auto Guarded(Fn fn)
{
    return [fn = std::move(fn)](auto &&...args) {
        RunGuarded([&] {
            if constexpr (std::is_invocable_v<Fn, decltype(args)...>)
                fn(std::forward<decltype(args)>(args)...);
            else
                fn();
        });
    };
}
