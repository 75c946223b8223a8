#pragma once

#include "platform/desktop_services.h"

#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>

class QObject;
class QThread;

namespace tintwell {

// Collects lines and sends them as one job to the default printer: default font and margins, the
// first line at the top of the first page, further pages as needed. With no printer, or one that
// refuses the job, the job is dropped and its document's failure handler is told why; so is it when
// the job's data breaks off on its way to the printing system, or when the printing system stops
// the job it took before it is printed, which the printer follows for as long as it lives.
//
// A finished document goes to the printing system on a thread of its own, one document after the
// other in the order they were ended: the printing system may take seconds to answer, or not answer
// at all, and the caller's window must not wait for it.
class LinePrinter {
public:
    using FailureHandler = std::function<void(PrintFailure)>;

    LinePrinter();
    ~LinePrinter();
    LinePrinter(const LinePrinter&) = delete;
    LinePrinter& operator=(const LinePrinter&) = delete;

    void addLine(const QString& text);
    // Hands the lines since the last end to the printing thread and returns at once. Should the
    // document not be printed, onFailure runs later on the thread that made this printer, unless
    // the printer is gone by then.
    void endDocument(FailureHandler onFailure = {});
    // Waits until every document ended so far has been handed to the printing system or dropped,
    // for at most the given time; false if the time ran out first.
    bool waitForSent(std::chrono::milliseconds limit);

private:
    struct Home;
    struct TakenJob;

    // On the printing thread, whose context is spooler.
    static void print(const QStringList& lines, QObject* spooler, const std::shared_ptr<Home>& home,
                      const FailureHandler& onFailure);
    static void follow(TakenJob job, QObject* spooler, const std::shared_ptr<Home>& home,
                       const FailureHandler& onFailure);

    QStringList lines_;
    std::shared_ptr<Home> home_;
    std::unique_ptr<QThread> spooler_;
    // Lives on the spooler thread: what is posted to it runs there.
    std::unique_ptr<QObject> spoolerContext_;
};

}  // namespace tintwell
