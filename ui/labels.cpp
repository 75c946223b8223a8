#include "ui/labels.h"

#include "ui/controls.h"

#include <QLabel>
#include <QPainter>

namespace tintwell {

namespace {

// A caption that wraps its words within its width. Qt's own word wrap also breaks after a slash or
// a hyphen, which would split a web address; these captions break lines at blanks only, and keep
// their text exactly as given.
class BlankWrappedLabel final : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        drawFrame(&painter);
        painter.setPen(palette().color(QPalette::WindowText));
        const QFontMetrics metrics(font());
        const QRect area = textArea(metrics);
        int top = area.top();
        for (const QString& line : linesWithin(metrics, area.width())) {
            painter.drawText(QRect(area.left(), top, area.width(), metrics.height()), int(alignment()), line);
            top += metrics.lineSpacing();
        }
    }

private:
    // Where Qt's own label sets its text: inside the frame, and a framed one half an "x" further
    // in from the sides its alignment names.
    QRect textArea(const QFontMetrics& metrics) const
    {
        QRect area = contentsRect();
        if (frameWidth() == 0)
            return area;
        const int indent = metrics.horizontalAdvance(QLatin1Char('x')) / 2;
        const Qt::Alignment aligned = alignment();
        area.adjust(aligned & Qt::AlignLeft ? indent : 0, aligned & Qt::AlignTop ? indent : 0,
                    aligned & Qt::AlignRight ? -indent : 0, aligned & Qt::AlignBottom ? -indent : 0);
        return area;
    }

    QStringList linesWithin(const QFontMetrics& metrics, int width) const
    {
        QStringList lines;
        QString line;
        for (const QString& word : text().split(QLatin1Char(' '))) {
            const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
                lines.append(line);
                line = word;
            } else {
                line = longer;
            }
        }
        lines.append(line);
        return lines;
    }
};

}  // namespace

QLabel* addLabel(const LabelDesign& design, QWidget* parent)
{
    QLabel* label = design.fitsText ? new QLabel(design.text, parent) : new BlankWrappedLabel(design.text, parent);
    label->setObjectName(design.name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(design.alignment | Qt::AlignTop);
    if (design.font)
        label->setFont(designFont(*design.font));
    // Where the design fixes one of the colours of the text and its ground and leaves the other to the
    // desktop, the other is the design palette's: a dark desktop would put light text on a white box,
    // or blue text on a dark ground.
    const bool designedGround = design.fill || (design.onDesignedGround && !design.opaqueDefault);
    if (design.textColor)
        setPaletteColor(label, QPalette::WindowText, QColor::fromRgb(*design.textColor));
    else if (designedGround)
        setPaletteColor(label, QPalette::WindowText, designColor(QPalette::WindowText));
    if (design.fill || design.opaqueDefault || (design.textColor && !designedGround))
        label->setAutoFillBackground(true);
    if (design.fill)
        setPaletteColor(label, QPalette::Window, QColor::fromRgb(*design.fill));
    else if (design.textColor && !designedGround)
        setPaletteColor(label, QPalette::Window, designColor(QPalette::Window));
    if (design.border)
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    if (!design.accessibleName.isEmpty())
        label->setAccessibleName(design.accessibleName);
    label->setGeometry(twips::rect(design.place));
    if (design.fitsText)
        label->adjustSize();
    return label;
}

}  // namespace tintwell
