#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <optional>

namespace tintwell {

class StatusLine;

// What the status line says while a command that runs beside the window has taken longer than a
// moment. When the command ends, the line shows again what it showed before the notice, unless
// something else has been written over the notice meanwhile.
class PendingNotice final : public QObject {
public:
    PendingNotice(StatusLine& line, QString notice, QObject* parent);

    // A command starts. One that replaces a command still running goes on from its notice.
    void begin();
    // The command has ended; what it found is written after this.
    void end();

private:
    void show();

    StatusLine& line_;
    QString notice_;
    QTimer delay_;
    std::optional<QString> before_;  // what the line showed when the notice came
};

}  // namespace tintwell
