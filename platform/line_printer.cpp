#include "platform/line_printer.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace tintwell {

namespace {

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

void LinePrinter::addLine(const QString& text) { lines_.append(text); }

void LinePrinter::endDocument()
{
    const QStringList lines = std::exchange(lines_, {});
    printLines(lines);
}

}  // namespace tintwell
