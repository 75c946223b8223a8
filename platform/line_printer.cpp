#include "platform/line_printer.h"

#include "platform/cups_queue.h"
#include "platform/logging.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QMutex>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSemaphore>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <chrono>

namespace tintwell {

namespace {

using namespace std::chrono_literals;

// How long the end of the program waits for documents still on their way to the printer.
constexpr auto kFinishWait = 5s;

// A job the scheduler has taken is looked at soon after, and then less and less often while it waits
// or prints: a queue may hold it for hours.
constexpr auto kFirstLook = 250ms;
constexpr auto kLongestLookInterval = 15s;

// The lines as a PDF of the printer's pages: its default page size and margins, the first line at the
// top of the first page.
QByteArray drawnPdf(const QStringList& lines, const QPageLayout& layout, int resolution)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(QStringLiteral("Tintwell"));
    writer.setResolution(resolution);
    writer.setPageLayout(layout);
    {
        QPainter painter(&writer);
        const QFontMetrics metrics(painter.font(), &writer);
        const int pageHeight = writer.height();
        int top = 0;
        for (const QString& line : lines) {
            if (top > 0 && top + metrics.height() > pageHeight) {
                writer.newPage();
                top = 0;
            }
            painter.drawText(0, top + metrics.ascent(), line);
            top += metrics.lineSpacing();
        }
    }
    return pdf;
}

}  // namespace

// A job the scheduler has taken, followed until it is printed or stopped.
struct LinePrinter::TakenJob {
    QByteArray queue;
    int id = 0;
    QByteArray identity;
    std::chrono::milliseconds nextLook = kFirstLook;
};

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
    QObject* spooler = spoolerContext_.get();
    QMetaObject::invokeMethod(spooler, [lines = std::exchange(lines_, {}), spooler, home = home_,
                                        onFailure = std::move(onFailure)] { print(lines, spooler, home, onFailure); });
}

void LinePrinter::print(const QStringList& lines, QObject* spooler, const std::shared_ptr<Home>& home,
                        const FailureHandler& onFailure)
{
    const auto fail = [&](PrintFailure failure) {
        if (onFailure)
            home->tell(onFailure, failure);
    };
    const QPrinterInfo destination = QPrinterInfo::defaultPrinter();
    if (destination.isNull()) {
        qCInfo(lcPrint) << "Print job of" << lines.size() << "lines dropped: there is no default printer";
        return fail(PrintFailure::NoPrinter);
    }
    const QPrinter printer(destination, QPrinter::HighResolution);
    const QPageLayout layout = printer.pageLayout();
    const QByteArray pdf = drawnPdf(lines, layout, printer.resolution());
    // A printer's name may name one of its instances (saved settings) behind a slash; the queue is
    // what comes before it.
    const QByteArray queue = destination.printerName().section(u'/', 0, 0).toLocal8Bit();
    const SentJob sent = CupsQueue(queue).send("Tintwell", pdf, layout.pageSize().key().toLatin1());
    switch (sent.handover) {
    case Handover::Refused:
        qCInfo(lcPrint).noquote() << "Print job dropped: the printer" << queue << "refused it:" << sent.reason;
        return fail(PrintFailure::Refused);
    case Handover::Cut:
        qCInfo(lcPrint).noquote() << "Print job" << sent.id << "on" << queue
                                  << "cancelled: its data did not all reach the printing system:" << sent.reason;
        return fail(PrintFailure::Interrupted);
    case Handover::Taken: follow({queue, sent.id, {}, kFirstLook}, spooler, home, onFailure);
    }
}

void LinePrinter::follow(TakenJob job, QObject* spooler, const std::shared_ptr<Home>& home,
                         const FailureHandler& onFailure)
{
    switch (CupsQueue(job.queue).progress(job.id, job.identity)) {
    case JobProgress::Underway: {
        const std::chrono::milliseconds wait = job.nextLook;
        job.nextLook = std::min(2 * job.nextLook, std::chrono::milliseconds(kLongestLookInterval));
        QTimer::singleShot(wait, spooler,
                           [job = std::move(job), spooler, home, onFailure] { follow(job, spooler, home, onFailure); });
        return;
    }
    case JobProgress::Stopped:
        qCInfo(lcPrint).noquote() << "Print job" << job.id << "on" << job.queue
                                  << "was stopped by the printing system before it was printed";
        if (onFailure)
            home->tell(onFailure, PrintFailure::Interrupted);
        return;
    case JobProgress::Printed:
    case JobProgress::Unknown: return;
    }
}

}  // namespace tintwell
