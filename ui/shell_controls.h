#pragma once

// What the splash, About and Help windows build their designs from.

#include "ui/fonts.h"

#include "ui/twips.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>
#include <memory>

class QLabel;
class QSvgRenderer;

namespace tintwell::shell {

// The grey of the drop shadows behind coloured titles.
inline constexpr QColor kShadowGrey{0xC0, 0xC0, 0xC0};

QFont timesFont(double points, FontStyle style);

// The font of a window whose design names none, and so of its buttons.
QFont defaultWindowFont();

// A transparent label of one of the shell windows.
struct LabelDesign {
    QString name;
    twips::Rect place;
    QString text;
    QColor color;
    QFont font;
    Qt::Alignment alignment = Qt::AlignLeft;
    // A label that fits its text takes the size of its one line; any other wraps its words
    // within its box.
    bool fitsText = false;
};

QLabel* addLabel(const LabelDesign& design, QWidget* parent);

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

}  // namespace tintwell::shell
