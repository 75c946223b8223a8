#include "platform/line_printer.h"

#include "platform/logging.h"

#include <QFontMetrics>
#include <QLibrary>
#include <QMutex>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSemaphore>
#include <QThread>
#include <chrono>
#include <optional>

namespace tintwell {

namespace {

using namespace std::chrono_literals;

// How long the end of the program waits for documents still on their way to the printer.
constexpr auto kFinishWait = 5s;

// The printing system's answer to the job that Qt's printing backend sent last from this thread.
// Qt's CUPS backend sends the document inside QPainter::end() and drops the scheduler's answer,
// and none of the printer facts Qt offers says that a queue takes no new jobs; but the printing
// library keeps the answer to its last request, per thread, and the backend has loaded it. It is
// looked up at run time rather than linked, so that the program loads it only to print, as before.
// Its answers are IPP status codes: from kFirstRefusal on, the client's and the server's errors (a
// queue that takes no jobs is 0x0506), CUPS's own failures above them. 0 where there is no answer.
int lastJobStatus()
{
    using LastStatus = int (*)();
    static const auto lastStatus =
        reinterpret_cast<LastStatus>(QLibrary::resolve(QStringLiteral("cups"), 2, "cupsLastError"));
    return lastStatus ? lastStatus() : 0;
}

constexpr int kFirstRefusal = 0x0400;

std::optional<PrintFailure> printLines(const QStringList& lines)
{
    const QPrinterInfo destination = QPrinterInfo::defaultPrinter();
    if (destination.isNull()) {
        qCInfo(lcPrint) << "Print job of" << lines.size() << "lines dropped: there is no default printer";
        return PrintFailure::NoPrinter;
    }

    QPrinter printer(destination, QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Tintwell"));
    QPainter painter;
    if (!painter.begin(&printer)) {
        qCInfo(lcPrint) << "Print job dropped: the printer" << destination.printerName() << "did not open";
        return PrintFailure::Refused;
    }

    const QFontMetrics metrics(painter.font(), &printer);
    const int pageHeight = printer.height();
    int top = 0;
    for (const QString& line : lines) {
        if (top > 0 && top + metrics.height() > pageHeight) {
            printer.newPage();
            top = 0;
        }
        painter.drawText(0, top + metrics.ascent(), line);
        top += metrics.lineSpacing();
    }
    if (!painter.end()) {
        qCInfo(lcPrint) << "Print job dropped: the printer" << destination.printerName() << "did not take it";
        return PrintFailure::Refused;
    }
    if (const int status = lastJobStatus(); status >= kFirstRefusal) {
        qCInfo(lcPrint, "Print job dropped: the printing system refused it with status 0x%04x", status);
        return PrintFailure::Refused;
    }
    return std::nullopt;
}

}  // namespace

// Where failures are told: a context on the thread that made the printer, as long as the printer
// lives. The printing thread can outlive the printer (see the destructor), so it posts only under
// the lock, and only while the context is there.
struct LinePrinter::Home {
    QMutex mutex;
    std::unique_ptr<QObject> context = std::make_unique<QObject>();

    void tell(const FailureHandler& onFailure, PrintFailure failure)
    {
        const QMutexLocker lock(&mutex);
        if (context)
            QMetaObject::invokeMethod(
                context.get(), [onFailure, failure] { onFailure(failure); }, Qt::QueuedConnection);
    }
};

LinePrinter::LinePrinter()
    : home_(std::make_shared<Home>()),
      spooler_(std::make_unique<QThread>()),
      spoolerContext_(std::make_unique<QObject>())
{
    spooler_->setObjectName(QStringLiteral("Tintwell printing"));
    spoolerContext_->moveToThread(spooler_.get());
}

LinePrinter::~LinePrinter()
{
    {
        const QMutexLocker lock(&home_->mutex);
        home_->context.reset();
    }
    // Documents already ended still leave before the program ends.
    if (waitForSent(kFinishWait)) {
        spooler_->quit();
        spooler_->wait();
        return;
    }
    // A printing system that stopped answering holds the thread inside its call. Destroying a
    // running thread would abort the program, so the thread and its context are left to end with
    // the process.
    qCInfo(lcPrint) << "Print jobs not yet handed to the printing system are left behind: it did not answer in"
                    << kFinishWait.count() << "s";
    static_cast<void>(spoolerContext_.release());
    static_cast<void>(spooler_.release());
}

bool LinePrinter::waitForSent(std::chrono::milliseconds limit)
{
    if (!spooler_->isRunning())
        return true;
    // Shared: if the time runs out, the spooler still signals it later.
    const auto sent = std::make_shared<QSemaphore>();
    QMetaObject::invokeMethod(spoolerContext_.get(), [sent] { sent->release(); });
    return sent->tryAcquire(1, limit);
}

void LinePrinter::addLine(const QString& text) { lines_.append(text); }

void LinePrinter::endDocument(FailureHandler onFailure)
{
    // Started with the first document: a program that never prints has no printing thread.
    if (!spooler_->isRunning())
        spooler_->start();
    QMetaObject::invokeMethod(spoolerContext_.get(),
                              [lines = std::exchange(lines_, {}), home = home_, onFailure = std::move(onFailure)] {
                                  const std::optional<PrintFailure> failure = printLines(lines);
                                  if (failure && onFailure)
                                      home->tell(onFailure, *failure);
                              });
}

}  // namespace tintwell
