#pragma once

#include <QString>
#include <QStringList>

namespace tintwell {

// Collects lines and sends them as one job to the default printer: default font and margins, the
// first line at the top of the first page, further pages as needed. With no printer, or one that
// fails, the job is dropped; nothing is reported.
class LinePrinter {
public:
    void addLine(const QString& text);
    void endDocument();

private:
    QStringList lines_;
};

}  // namespace tintwell
