#pragma once

// The preview as people with a colour vision deficiency see it: the colours the preview screen,
// its texts and the swatches show, and the picture in the Import Box, as the simulation sees them.

#include "model/color_vision.h"

#include <QColor>
#include <QPalette>
#include <QPointer>

class QWidget;

namespace tintwell {

class PreviewVision {
public:
    // The picture's view is drawn as seen; typical colour vision to start with.
    explicit PreviewVision(QWidget* pictureView);

    ColorVision vision() const { return simulation_.vision(); }
    // In typical colour vision the picture's view carries no effect at all: it draws as it always
    // does.
    void see(ColorVision vision);

    QColor seen(QColor color) const;
    // The palette with the colour of the role as seen; in typical colour vision the palette itself,
    // which follows the desktop's where the design does.
    QPalette seen(const QPalette& palette, QPalette::ColorRole role) const;

private:
    QPointer<QWidget> pictureView_;
    VisionSimulation simulation_{ColorVision::Typical};
};

}  // namespace tintwell
