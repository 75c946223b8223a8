#include "ui/shell_controls.h"

#include "ui/controls.h"
#include "ui/twips.h"

#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>

namespace tintwell::shell {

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
        painter.setPen(palette().color(QPalette::WindowText));
        const QFontMetrics metrics(font());
        const QRect area = contentsRect();
        int top = area.top();
        for (const QString& line : linesWithin(metrics, area.width())) {
            painter.drawText(QRect(area.left(), top, area.width(), metrics.height()), int(alignment()), line);
            top += metrics.lineSpacing();
        }
    }

private:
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

QFont timesFont(double points, FontStyle style) { return designFont(QStringLiteral("Times New Roman"), points, style); }

QFont defaultWindowFont() { return designFont(QStringLiteral("MS Sans Serif"), 8.25, FontStyle::Bold); }

QLabel* addLabel(const LabelDesign& design, QWidget* parent)
{
    QLabel* label = design.fitsText ? new QLabel(design.text, parent) : new BlankWrappedLabel(design.text, parent);
    label->setObjectName(design.name);
    label->setTextFormat(Qt::PlainText);
    label->setFont(design.font);
    label->setAlignment(design.alignment | Qt::AlignTop);
    setPaletteColor(label, QPalette::WindowText, design.color);
    label->setGeometry(twips::rect(design.place));
    if (design.fitsText)
        label->adjustSize();
    return label;
}

StretchedSvgView* addLogo(const twips::Rect& place, QWidget* parent)
{
    auto* logo = new StretchedSvgView(QStringLiteral(":/assets/logo.svg"), parent);
    logo->setObjectName(QStringLiteral("Image1"));
    logo->setAccessibleName(QStringLiteral("Logo"));
    logo->setGeometry(twips::rect(place));
    return logo;
}

void fillBackground(QWidget& widget, QColor color)
{
    setPaletteColor(&widget, QPalette::Window, color);
    widget.setAutoFillBackground(true);
}

StretchedSvgView::StretchedSvgView(QString resource, QWidget* parent) : QWidget(parent), resource_(std::move(resource))
{
}

StretchedSvgView::~StretchedSvgView() = default;

void StretchedSvgView::paintEvent(QPaintEvent*)
{
    if (!renderer_) {
        renderer_ = std::make_unique<QSvgRenderer>(resource_);
        renderer_->setAspectRatioMode(Qt::IgnoreAspectRatio);
    }
    QPainter painter(this);
    renderer_->render(&painter, rect());
}

}  // namespace tintwell::shell
