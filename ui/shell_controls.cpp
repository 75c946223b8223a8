/*
 * Helpers that set up labels, backgrounds and the logo for a window, with a picture view that
 * keeps its parsed SVG from one paint to the next.
 */
#include "ui/shell_controls.h"

#include "ui/controls.h"

#include <QPainter>
#include <QSvgRenderer>

namespace tintwell::shell {

StretchedSvgView* addLogo(const twips::Rect& place, QWidget* parent)
{
    // The parent deletes the view; with a null parent that falls to the caller.
    auto* logo = new StretchedSvgView(QStringLiteral(":/assets/logo.svg"), parent);
    logo->setObjectName(QStringLiteral("Image1"));
    logo->setAccessibleName(QStringLiteral("Logo"));
    logo->setGeometry(twips::rect(place));
    return logo;
}

QLabel* addLabelOnWhite(LabelDesign design, QWidget* parent)
{
    design.onDesignedGround = true;
    return addLabel(design, parent);
}

void fillBackground(QWidget& widget, QColor color)
{
    setPaletteColor(&widget, QPalette::Window, color);
    // Without this, Qt leaves a child widget's background unpainted, whatever its palette says.
    widget.setAutoFillBackground(true);
}

StretchedSvgView::StretchedSvgView(QString resource, QWidget* parent) : QWidget(parent), resource_(std::move(resource))
{
}

// Defined here because unique_ptr can only delete a complete QSvgRenderer, which the header merely
// declares.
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
