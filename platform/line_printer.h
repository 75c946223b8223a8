#pragma once

#include <QString>
#include <QStringList>
#include <chrono>
#include <memory>

class QObject;
class QThread;

namespace tintwell {

// Collects lines and sends them as one job to the default printer: default font and margins, the
// first line at the top of the first page, further pages as needed. With no printer, or one that
// fails, the job is dropped; nothing is reported.
//
// A finished document goes to the printing system on a thread of its own, one document after the
// other in the order they were ended: the printing system may take seconds to answer, or not answer
// at all, and the caller's window must not wait for it.
class LinePrinter {
public:
    LinePrinter();
    ~LinePrinter();
    LinePrinter(const LinePrinter&) = delete;
    LinePrinter& operator=(const LinePrinter&) = delete;

    void addLine(const QString& text);
    // Hands the lines since the last end to the printing thread and returns at once.
    void endDocument();
    // Waits until every document ended so far has been handed to the printing system or dropped,
    // for at most the given time; false if the time ran out first.
    bool waitForSent(std::chrono::milliseconds limit);

private:
    QStringList lines_;
    std::unique_ptr<QThread> spooler_;
    // Lives on the spooler thread: what is posted to it runs there.
    std::unique_ptr<QObject> spoolerContext_;
};

}  // namespace tintwell
