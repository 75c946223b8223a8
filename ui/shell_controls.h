#pragma once

// What the splash, About and Help windows build their designs from besides their labels.

#include "platform/twips.h"
#include "ui/labels.h"

#include <QColor>
#include <QRgb>
#include <QString>
#include <QWidget>
#include <memory>

class QSvgRenderer;

namespace tintwell::shell {

// The grey of the drop shadows behind coloured titles.
inline constexpr QRgb kShadowGrey = 0xC0C0C0;

// Fills the widget's background with the colour; its children see it through where they are
// transparent.
void fillBackground(QWidget& widget, QColor color);

// A picture view that shows an SVG picture stretched to fill its box, whatever the proportions.
// The picture is read when the view is first painted.
class StretchedSvgView final : public QWidget {
    Q_OBJECT
public:
    StretchedSvgView(QString resource, QWidget* parent);
    ~StretchedSvgView() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString resource_;
    std::unique_ptr<QSvgRenderer> renderer_;
};

// The logo picture, stretched to fill its place: the picture view Image1.
StretchedSvgView* addLogo(const twips::Rect& place, QWidget* parent);

// A label of a white window: whatever shows behind it, the window or the logo, has the design's own
// colours.
QLabel* addLabelOnWhite(LabelDesign design, QWidget* parent);

}  // namespace tintwell::shell
