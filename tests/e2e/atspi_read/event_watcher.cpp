#include "event_watcher.h"

#include <QCoreApplication>
#include <QDBusObjectPath>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace {

// "property-change" -> "PropertyChange": the event's part as it stands in the D-Bus signal.
QString camelCase(const QString& dashed)
{
    QString result;
    for (const auto& word : dashed.split(u'-', Qt::SkipEmptyParts))
        result += word.left(1).toUpper() + word.mid(1);
    return result;
}

// An AT-SPI event name split into the signal that carries it and the detail in its first argument.
struct SignalMatch {
    QString interface;
    QString member;
    QString detail;
};

SignalMatch matchFor(const QString& event)
{
    const auto parts = event.split(u':');
    return {QStringLiteral("org.a11y.atspi.Event.") + camelCase(parts.value(0)), camelCase(parts.value(1)),
            parts.value(2)};
}

QString eventName(const QDBusMessage& message)
{
    // "org.a11y.atspi.Event.Object" + "PropertyChange" + "accessible-description" -> the AT-SPI name.
    auto dashed = [](const QString& camel) {
        QString result;
        for (const QChar c : camel) {
            if (c.isUpper() && !result.isEmpty())
                result += u'-';
            result += c.toLower();
        }
        return result;
    };
    const QString detail = message.arguments().value(0).toString();
    QString name = dashed(message.interface().section(u'.', -1)) + u':' + dashed(message.member());
    return detail.isEmpty() ? name : name + u':' + detail;
}

void printLine(const QJsonObject& object)
{
    std::fputs(QJsonDocument(object).toJson(QJsonDocument::Compact).constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace

EventWatcher::EventWatcher(const AtspiBus& bus, QStringList events, std::optional<qint64> process, int count)
    : bus_(bus),
      reader_(bus),
      events_(std::move(events)),
      process_(process),
      count_(count)
{
}

EventWatcher::~EventWatcher()
{
    for (const auto& event : std::as_const(registered_)) {
        try {
            bus_.deregisterEvent(event);
        } catch (const BusError&) {
            // The registry drops a departed listener's events by itself as well.
        }
    }
}

void EventWatcher::start()
{
    auto connection = bus_.connection();
    for (const auto& event : events_) {
        const auto match = matchFor(event);
        const QStringList arguments = match.detail.isEmpty() ? QStringList() : QStringList{match.detail};
        if (!connection.connect(QString(), QString(), match.interface, match.member, arguments, QString(), this,
                                SLOT(onEvent(QDBusMessage))))
            throw BusError("cannot listen for " + event.toStdString());
        // Programs send an event only while the registry lists a listener for it.
        bus_.registerEvent(event);
        registered_.append(event);
    }
    // Each program reads the registry's new list when the registry announces it, before it
    // answers anything sent after that announcement: one answered call each proves the
    // subscription has arrived.
    for (const auto& application : bus_.applications())
        bus_.call(application, atspi::accessibleInterface, QStringLiteral("GetRole"));
    printLine({{QStringLiteral("ready"), true}});
}

bool EventWatcher::fromWatchedProcess(const QString& service)
{
    if (!process_)
        return true;
    if (!processes_.contains(service)) {
        try {
            processes_.insert(service, bus_.processOf(service));
        } catch (const BusError&) {
            processes_.insert(service, -1);
        }
    }
    return processes_.value(service) == *process_;
}

void EventWatcher::onEvent(const QDBusMessage& message)
{
    if (!fromWatchedProcess(message.service()))
        return;
    const auto arguments = message.arguments();
    printLine({{QStringLiteral("event"), eventName(message)},
               {QStringLiteral("sender"), message.service()},
               {QStringLiteral("detail1"), arguments.value(1).toInt()},
               {QStringLiteral("detail2"), arguments.value(2).toInt()},
               // The accessible as it is now, read after the event: its new name or description.
               {QStringLiteral("source"), reader_.describe({message.service(), message.path()})}});
    if (++seen_ == count_)
        QCoreApplication::exit(0);
}
