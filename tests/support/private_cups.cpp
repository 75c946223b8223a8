/*
 * Runs the helper programs that give a test its own printing scheduler, and points this process at
 * that scheduler through environment variables. Each helper is a child process judged by its exit
 * or by its first line of output.
 */
#include "private_cups.h"

#include <QProcess>

namespace tintwell::testing {

std::optional<QByteArray> runPrivateCups(const QString& action, const QString& folder)
{
    QProcess script;
    script.start(QStringLiteral(PRIVATE_CUPS), {action, folder});
    // A script that never started also fails here; one still running after a minute is killed as
    // script is destroyed.
    if (!script.waitForFinished(60000) || script.exitStatus() != QProcess::NormalExit || script.exitCode() != 0)
        return std::nullopt;
    return script.readAllStandardOutput();
}

bool finishedEveryJob(const QString& folder)
{
    QProcess lpstat;
    lpstat.start(QStringLiteral("lpstat"),
                 {QStringLiteral("-h"), folder + QStringLiteral("/cups.sock"), QStringLiteral("-o")});
    // Empty output counts only after a clean exit, since a failed lpstat may print nothing too.
    return lpstat.waitForFinished(30000) && lpstat.exitStatus() == QProcess::NormalExit && lpstat.exitCode() == 0
           && lpstat.readAllStandardOutput().trimmed().isEmpty();
}

void useSchedulerEnvironment(const QByteArray& lines, const QList<QByteArray>& leftOut)
{
    for (const QByteArray& line : lines.split('\n')) {
        // Splits at the first equals sign, so A=b=c sets A to b=c; lines without a name are
        // skipped.
        const qsizetype equals = line.indexOf('=');
        if (equals > 0 && !leftOut.contains(line.left(equals)))
            qputenv(line.left(equals).constData(), line.mid(equals + 1));
    }
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
}

CuttingProxy::CuttingProxy(const QString& listen, const QString& scheduler, int bytes)
{
    proxy_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    proxy_.start(QStringLiteral(CUTTING_PROXY), {listen, scheduler, QString::number(bytes)});
    ready_ = proxy_.waitForReadyRead(30000) && proxy_.readLine().trimmed() == "ready";
}

CuttingProxy::~CuttingProxy()
{
    // It ends when its standard input closes.
    proxy_.closeWriteChannel();
    if (!proxy_.waitForFinished(30000))
        proxy_.kill();
}

}  // namespace tintwell::testing
