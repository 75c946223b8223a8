#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QWidget>

namespace tintwell {

// Shows the pixels of a picture around one pixel, magnified, with that pixel marked and its colour
// written as #RRGGBB below them. For a screen reader it is the colour under the pointer: that
// colour text is its accessible description, told each time it changes.
class Loupe final : public QWidget {
    Q_OBJECT
public:
    // Pixels shown across and down, the marked one in the middle, and the size of each on screen.
    static constexpr int kPixelsAcross = 15;
    static constexpr int kCellSize = 8;

    explicit Loupe(QWidget* parent = nullptr);

    // Shows picture around pixel, in the picture's own pixels; pixels beyond its edges show black.
    // The picture is shared, not copied, and must stay unchanged while it is shown.
    void showAround(const QImage& picture, QPoint pixel);

    QColor color() const { return color_; }
    // The colour as the loupe writes it.
    static QString colorText(QColor color);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int textHeight() const;

    QImage picture_;
    QPoint pixel_;
    QColor color_;
};

}  // namespace tintwell
