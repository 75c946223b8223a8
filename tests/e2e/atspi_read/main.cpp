// atspi-read: the accessibility tree of the programs on an AT-SPI bus, read as a screen reader
// reads it, printed as JSON for tests.
//
//   atspi-read tree [--pid PID]
//       prints {"applications":[...]}: each program's accessibles with role, name, description,
//       states, and value, text and screen extents where they have them
//   atspi-read watch [--pid PID] [--count N] [--timeout-ms MS] EVENT...
//       subscribes to the events (object:property-change:accessible-description, ...), prints
//       {"ready":true} once the programs will send them, then one line per event;
//       exits 0 after N events (default 1), 2 if MS (default 10000) pass first
//
// The bus is the one in AT_SPI_BUS_ADDRESS, else the one that the session bus in
// DBUS_SESSION_BUS_ADDRESS names. --pid keeps only the program with that process id.
#include "atspi_bus.h"
#include "event_watcher.h"
#include "tree_reader.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>

#include <cstdio>
#include <optional>

namespace {

constexpr int exitUsage = 64;
constexpr int exitTimedOut = 2;

int printTree(const AtspiBus& bus, std::optional<qint64> process)
{
    const TreeReader reader(bus);
    QJsonArray applications;
    for (const auto& application : bus.applications()) {
        const auto pid = bus.processOf(application.service);
        if (process && pid != *process)
            continue;
        auto node = reader.tree(application);
        node[QStringLiteral("bus")] = application.service;
        node[QStringLiteral("pid")] = pid;
        applications.append(node);
    }
    const QJsonDocument document(QJsonObject{{QStringLiteral("applications"), applications}});
    std::fputs(document.toJson(QJsonDocument::Indented).constData(), stdout);
    return 0;
}

int watch(const AtspiBus& bus, const QStringList& events, std::optional<qint64> process, int count, int timeoutMs)
{
    EventWatcher watcher(bus, events, process, count);
    watcher.start();
    QTimer::singleShot(timeoutMs, qApp, [timeoutMs] {
        std::fprintf(stderr, "atspi-read: no more events within %d ms\n", timeoutMs);
        QCoreApplication::exit(exitTimedOut);
    });
    return QCoreApplication::exec();
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Reads the accessibility tree of the programs on the AT-SPI bus."));
    const QCommandLineOption pidOption(QStringLiteral("pid"), QStringLiteral("Only the program with this process id."),
                                       QStringLiteral("pid"));
    const QCommandLineOption countOption(QStringLiteral("count"), QStringLiteral("Events to wait for."),
                                         QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption timeoutOption(QStringLiteral("timeout-ms"), QStringLiteral("How long to wait."),
                                           QStringLiteral("ms"), QStringLiteral("10000"));
    parser.addOptions({pidOption, countOption, timeoutOption});
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("tree | watch EVENT..."));
    parser.addHelpOption();
    parser.process(app);

    auto arguments = parser.positionalArguments();
    const QString command = arguments.isEmpty() ? QString() : arguments.takeFirst();
    std::optional<qint64> process;
    if (parser.isSet(pidOption))
        process = parser.value(pidOption).toLongLong();

    try {
        const auto bus = AtspiBus::fromEnvironment();
        if (command == QLatin1String("tree") && arguments.isEmpty())
            return printTree(bus, process);
        if (command == QLatin1String("watch") && !arguments.isEmpty())
            return watch(bus, arguments, process, parser.value(countOption).toInt(),
                         parser.value(timeoutOption).toInt());
    } catch (const BusError& error) {
        std::fprintf(stderr, "atspi-read: %s\n", error.what());
        return 1;
    }
    std::fputs(qPrintable(parser.helpText()), stderr);
    return exitUsage;
}
