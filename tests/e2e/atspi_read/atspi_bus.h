// The accessibility bus as a screen reader sees it: blocking calls on the accessibles that the
// programs on it publish, and on the registry that lists those programs.
#pragma once

#include <QDBusConnection>
#include <QList>
#include <QString>
#include <QVariant>

#include <stdexcept>

// One accessible: the bus connection that serves it and its object path there.
struct ObjectRef {
    QString service;
    QString path;
};

class BusError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AtspiBus {
public:
    // The bus named by AT_SPI_BUS_ADDRESS or, as screen readers find it, the one that
    // org.a11y.Bus on the session bus of DBUS_SESSION_BUS_ADDRESS names.
    static AtspiBus fromEnvironment();

    QDBusConnection connection() const { return connection_; }

    QList<QVariant> call(const ObjectRef& target, const QString& interface, const QString& method,
                         const QList<QVariant>& arguments = {}) const;
    QVariant property(const ObjectRef& target, const QString& interface, const QString& name) const;
    QList<ObjectRef> children(const ObjectRef& parent) const;

    // The programs that have embedded themselves in the registry, as their root accessibles.
    QList<ObjectRef> applications() const;
    // The process behind a bus connection, so that a test can pick the program it started.
    qint64 processOf(const QString& service) const;

    void registerEvent(const QString& event) const;
    void deregisterEvent(const QString& event) const;

private:
    explicit AtspiBus(const QDBusConnection& connection) : connection_(connection) {}

    QDBusConnection connection_;
};

namespace atspi {
inline const QString registryService = QStringLiteral("org.a11y.atspi.Registry");
inline const QString rootPath = QStringLiteral("/org/a11y/atspi/accessible/root");
inline const QString accessibleInterface = QStringLiteral("org.a11y.atspi.Accessible");
inline const QString valueInterface = QStringLiteral("org.a11y.atspi.Value");
inline const QString textInterface = QStringLiteral("org.a11y.atspi.Text");
inline const QString componentInterface = QStringLiteral("org.a11y.atspi.Component");
}  // namespace atspi
