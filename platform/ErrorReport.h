// The one place where a failure that no handler caught becomes the error box
// ("Tallywick", the failure's text); the user action ends and the window stays open.
#pragma once
#include <exception>
#include <utility>

namespace ErrorReport {

void Show(const std::exception &error);
void ShowUnknown();

// Runs one user action; any failure it throws is reported and goes no further.
template <class Action>
void Run(Action &&action)
{
    try {
        std::forward<Action>(action)();
    } catch (const std::exception &error) {
        Show(error);
    } catch (...) {
        ShowUnknown();
    }
}

// Wraps a handler so that it can be connected to a signal.
template <class Object, class Handler>
auto Guarded(Object *object, Handler handler)
{
    return [object, handler] { Run([&] { (object->*handler)(); }); };
}

} // namespace ErrorReport
