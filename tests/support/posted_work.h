#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QTest>
#include <memory>

namespace tintwell::testing {

// Returns once the event loop has run what was posted to this thread before the call: a call
// queued behind it has come. What that work posts in turn may still wait. False if the call has
// not come within the time.
[[nodiscard]] inline bool runPostedWork(int timeout = 5000)
{
    const auto arrived = std::make_shared<bool>(false);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [arrived] { *arrived = true; }, Qt::QueuedConnection);
    return QTest::qWaitFor([arrived] { return *arrived; }, timeout);
}

}  // namespace tintwell::testing
