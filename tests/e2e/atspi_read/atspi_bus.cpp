/*
 * Talks to the accessibility bus by blocking D-Bus calls and turns a failed connection or call
 * into a BusError. The bus address comes from the environment or, when that names none, from the
 * launcher asked over the session bus. From then on each query and registration goes through call,
 * which holds the timeout and the error check in one place, and the other methods only unpack its
 * reply.
 */
#include "atspi_bus.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>

namespace {

constexpr int callTimeoutMs = 5000;
const QString registryPath = QStringLiteral("/org/a11y/atspi/registry");

// AT-SPI hands out accessibles as (so) structures: a bus name and an object path.
QList<ObjectRef> refsFrom(const QVariant& value)
{
    QList<ObjectRef> refs;
    // The const is needed: it selects the reading forms of beginStructure and endStructure, where
    // a non-const argument would take the same calls as writing.
    const auto argument = value.value<QDBusArgument>();
    argument.beginArray();
    while (!argument.atEnd()) {
        ObjectRef ref;
        QDBusObjectPath path;
        argument.beginStructure();
        argument >> ref.service >> path;
        argument.endStructure();
        ref.path = path.path();
        refs.append(ref);
    }
    argument.endArray();
    return refs;
}

QDBusConnection connect(const QString& address, const QString& name)
{
    // Qt keeps connections by name and hands back the one already open under a name, whatever the
    // address. The session bus and the accessibility bus therefore need different names.
    const auto connection = QDBusConnection::connectToBus(address, name);
    if (!connection.isConnected())
        throw BusError("cannot connect to " + address.toStdString() + ": "
                       + connection.lastError().message().toStdString());
    return connection;
}

// Where a screen reader finds the accessibility bus: the launcher on the session bus tells.
// The session bus must be named: left to itself, D-Bus would start one of its own.
QString addressFromSessionBus()
{
    const QString session = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    if (session.isEmpty())
        throw BusError("neither AT_SPI_BUS_ADDRESS nor DBUS_SESSION_BUS_ADDRESS is set");
    const auto message = QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                                        QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
    const auto reply = connect(session, QStringLiteral("session")).call(message, QDBus::Block, callTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage)
        throw BusError("no accessibility bus on the session bus: " + reply.errorMessage().toStdString());
    return reply.arguments().value(0).toString();
}

}  // namespace

AtspiBus AtspiBus::fromEnvironment()
{
    QString address = qEnvironmentVariable("AT_SPI_BUS_ADDRESS");
    if (address.isEmpty())
        address = addressFromSessionBus();
    return AtspiBus(connect(address, QStringLiteral("atspi")));
}

QList<QVariant> AtspiBus::call(const ObjectRef& target, const QString& interface, const QString& method,
                               const QList<QVariant>& arguments) const
{
    auto message = QDBusMessage::createMethodCall(target.service, target.path, interface, method);
    message.setArguments(arguments);
    // Block waits without running the event loop, so this thread handles nothing else until the
    // reply comes or five seconds have passed.
    const auto reply = connection_.call(message, QDBus::Block, callTimeoutMs);
    // A timeout or a lost connection also arrives as an error message, so this one test catches
    // them along with errors the target sends.
    if (reply.type() != QDBusMessage::ReplyMessage)
        throw BusError((interface + '.' + method + " on " + target.path + ": " + reply.errorMessage()).toStdString());
    return reply.arguments();
}

QVariant AtspiBus::property(const ObjectRef& target, const QString& interface, const QString& name) const
{
    // Get wraps the value in a D-Bus variant, which is taken off here. A reply without a value
    // gives an invalid QVariant rather than an exception.
    const auto reply =
        call(target, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"), {interface, name});
    return reply.value(0).value<QDBusVariant>().variant();
}

QList<ObjectRef> AtspiBus::children(const ObjectRef& parent) const
{
    return refsFrom(call(parent, atspi::accessibleInterface, QStringLiteral("GetChildren")).value(0));
}

QList<ObjectRef> AtspiBus::applications() const { return children({atspi::registryService, atspi::rootPath}); }

// The bus daemon itself answers this, not the service asked about, so an application that has
// stopped responding can still be identified.
qint64 AtspiBus::processOf(const QString& service) const
{
    const ObjectRef daemon{QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus")};
    return call(daemon, QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetConnectionUnixProcessID"), {service})
        .value(0)
        .toLongLong();
}

// Returns once the registry has answered, and throws if it refuses. Pass the same event text to
// deregisterEvent to undo it.
void AtspiBus::registerEvent(const QString& event) const
{
    call({atspi::registryService, registryPath}, atspi::registryService, QStringLiteral("RegisterEvent"),
         {event, QStringList(), QString()});
}

void AtspiBus::deregisterEvent(const QString& event) const
{
    call({atspi::registryService, registryPath}, atspi::registryService, QStringLiteral("DeregisterEvent"), {event});
}
