#include "platform/line_printer.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSemaphore>
#include <QThread>
#include <chrono>

namespace tintwell {

namespace {

using namespace std::chrono_literals;

// How long the end of the program waits for documents still on their way to the printer.
constexpr auto kFinishWait = 5s;

void printLines(const QStringList& lines)
{
    const QPrinterInfo destination = QPrinterInfo::defaultPrinter();
    if (destination.isNull())
        return;

    QPrinter printer(destination, QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Tintwell"));
    QPainter painter;
    if (!painter.begin(&printer))
        return;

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
    painter.end();
}

}  // namespace

LinePrinter::LinePrinter() : spooler_(std::make_unique<QThread>()), spoolerContext_(std::make_unique<QObject>())
{
    spooler_->setObjectName(QStringLiteral("Tintwell printing"));
    spoolerContext_->moveToThread(spooler_.get());
}

LinePrinter::~LinePrinter()
{
    // Documents already ended still leave before the program ends.
    if (waitForSent(kFinishWait)) {
        spooler_->quit();
        spooler_->wait();
        return;
    }
    // A printing system that stopped answering holds the thread inside its call. Destroying a
    // running thread would abort the program, so the thread and its context are left to end with
    // the process.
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

void LinePrinter::endDocument()
{
    // Started with the first document: a program that never prints has no printing thread.
    if (!spooler_->isRunning())
        spooler_->start();
    QMetaObject::invokeMethod(spoolerContext_.get(), [lines = std::exchange(lines_, {})] { printLines(lines); });
}

}  // namespace tintwell
