// Waits for AT-SPI events, as a screen reader listens for them, and prints one JSON line each.
#pragma once

#include "atspi_bus.h"
#include "tree_reader.h"

#include <QDBusMessage>
#include <QHash>
#include <QObject>
#include <QStringList>

#include <optional>

class EventWatcher : public QObject {
    Q_OBJECT
public:
    // EVENTS are written the way AT-SPI names them: object:property-change:accessible-description.
    // With a PROCESS, events of every other program are ignored. After COUNT events the
    // application quits with 0.
    EventWatcher(const AtspiBus& bus, QStringList events, std::optional<qint64> process, int count);
    ~EventWatcher() override;

    // Subscribes, then returns once every program on the bus has taken the subscription in.
    void start();

private slots:
    void onEvent(const QDBusMessage& message);

private:
    bool fromWatchedProcess(const QString& service);

    const AtspiBus& bus_;
    const TreeReader reader_;
    const QStringList events_;
    const std::optional<qint64> process_;
    const int count_;
    int seen_ = 0;
    QStringList registered_;
    QHash<QString, qint64> processes_;
};
