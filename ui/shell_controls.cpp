#include "ui/shell_controls.h"

#include "ui/twips.h"

#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>

namespace tintwell::shell {

namespace {

// Qt wraps words also after a slash or a hyphen, which would split a web address; the designs'
// labels break lines at blanks only. A word joiner, which has no width and no glyph, between
// the characters of each word keeps it whole.
QString breakingAtBlanksOnly(const QString& text)
{
    constexpr QChar kWordJoiner(0x2060);
    QString joined;
    for (qsizetype at = 0; at < text.size(); ++at) {
        joined += text[at];
        const bool insideWord = at + 1 < text.size() && !text[at].isSpace() && !text[at + 1].isSpace();
        if (insideWord && !text[at].isHighSurrogate())
            joined += kWordJoiner;
    }
    return joined;
}

}  // namespace

QFont timesFont(double points, FontStyle style) { return designFont(QStringLiteral("Times New Roman"), points, style); }

QFont defaultWindowFont() { return designFont(QStringLiteral("MS Sans Serif"), 8.25, FontStyle::Bold); }

QLabel* addLabel(const LabelDesign& design, QWidget* parent)
{
    auto* label = new QLabel(design.fitsText ? design.text : breakingAtBlanksOnly(design.text), parent);
    label->setObjectName(design.name);
    label->setTextFormat(Qt::PlainText);
    label->setFont(design.font);
    label->setAlignment(design.alignment | Qt::AlignTop);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, design.color);
    label->setPalette(palette);
    label->setGeometry(twips::rect(design.place));
    if (design.fitsText)
        label->adjustSize();
    else
        label->setWordWrap(true);
    return label;
}

StretchedSvgView* addLogo(const twips::Rect& place, QWidget* parent)
{
    auto* logo = new StretchedSvgView(QStringLiteral(":/assets/logo.svg"), parent);
    logo->setObjectName(QStringLiteral("Image1"));
    logo->setGeometry(twips::rect(place));
    return logo;
}

void fillBackground(QWidget& widget, QColor color)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, color);
    widget.setPalette(palette);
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
