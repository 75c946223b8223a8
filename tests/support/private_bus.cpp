/*
 * Starts a message bus daemon for a test and learns its address from the daemon's own output. The
 * constructor writes a configuration into the folder, launches the daemon on it and waits for the
 * first line printed, which becomes the address. The destructor ends the daemon and waits for it.
 */
#include "private_bus.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <csignal>
#include <sys/prctl.h>

namespace tintwell::testing {

void endWithParent() { ::prctl(PR_SET_PDEATHSIG, SIGTERM); }

PrivateSessionBus::PrivateSessionBus(const QString& folder)
{
    QFile config(QDir(folder).filePath(QStringLiteral("bus.conf")));
    // Without a configuration no daemon is started and the address stays empty.
    if (!config.open(QIODevice::WriteOnly))
        return;
    config.write(QStringLiteral(R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)")
                     .arg(QDir(folder).filePath(QStringLiteral("bus")))
                     .toUtf8());
    // Closing flushes the text to disk before the daemon reads it.
    config.close();
    bus_.setChildProcessModifier(endWithParent);
    bus_.start(QStringLiteral("dbus-daemon"),
               {QStringLiteral("--nofork"), QStringLiteral("--nopidfile"), QStringLiteral("--nosyslog"),
                QStringLiteral("--print-address=1"), QStringLiteral("--config-file=") + config.fileName()});
    // One deadline covers all the waits.
    const QDeadlineTimer deadline(10000);
    while (!bus_.canReadLine() && bus_.waitForReadyRead(int(deadline.remainingTime()))) {
    }
    if (bus_.canReadLine())
        address_ = QString::fromUtf8(bus_.readLine()).trimmed();
}

PrivateSessionBus::~PrivateSessionBus()
{
    bus_.terminate();
    bus_.waitForFinished();
}

}  // namespace tintwell::testing
