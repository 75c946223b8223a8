#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

namespace tintwell::testing {

// Runs act once ready() holds, looking again every few milliseconds from whatever event loop runs.
// Unlike a wait in a loop of its own, it cannot start too early: the code under test may run events
// before it has set up what act needs, and a look that finds it missing just waits for the next.
inline void actWhenReady(QTimer& timer, std::function<bool()> ready, std::function<void()> act)
{
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&timer, ready = std::move(ready), act = std::move(act)] {
        if (!ready())
            return;
        timer.stop();
        act();
    });
    timer.start();
}

}  // namespace tintwell::testing
