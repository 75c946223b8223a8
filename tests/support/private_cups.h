#pragma once

// The private printing scheduler of tests/support/private-cups, driven from a test.

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <optional>

namespace tintwell::testing {

// Runs one action of the script (start, stop, stop-queue, ...) on the scheduler in the folder:
// what the script printed, or nothing when it failed.
std::optional<QByteArray> runPrivateCups(const QString& action, const QString& folder);

// Points this process's printing clients at a scheduler: the NAME=value lines that "start"
// printed, less the names left out, go into the environment, and no printer is named by PRINTER or
// LPDEST. Done before the first look at the printers: the printing library reads them once.
void useSchedulerEnvironment(const QByteArray& lines, const QList<QByteArray>& leftOut = {});

// Whether the scheduler in the folder has finished every job it has taken: none waits or prints,
// so each printed job's file is written.
bool finishedEveryJob(const QString& folder);

// A connection to the scheduler that breaks in the middle of each job, by tests/support/cutting-proxy:
// clients reach the scheduler's socket through the proxy's socket listen, and every connection is cut
// once bytes of a document have passed on it. Ends with this object.
class CuttingProxy {
public:
    CuttingProxy(const QString& listen, const QString& scheduler, int bytes);
    ~CuttingProxy();
    CuttingProxy(const CuttingProxy&) = delete;
    CuttingProxy& operator=(const CuttingProxy&) = delete;

    // Whether it takes connections.
    bool ready() const { return ready_; }

private:
    QProcess proxy_;
    bool ready_ = false;
};

}  // namespace tintwell::testing
