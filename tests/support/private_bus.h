#pragma once

// A session bus of a test's own, and children of a test that end with it.

#include <QProcess>
#include <QString>

namespace tintwell::testing {

// For QProcess::setChildProcessModifier: the child ends with the test, even when the test itself
// is killed.
void endWithParent();

// A dbus-daemon listening in a folder of the test's own that starts nothing on demand (it names no
// service folder); it ends with this object.
class PrivateSessionBus {
public:
    explicit PrivateSessionBus(const QString& folder);
    ~PrivateSessionBus();
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    // Its address, as clients take it; empty when it did not start.
    QString address() const { return address_; }

private:
    QProcess bus_;
    QString address_;
};

}  // namespace tintwell::testing
