#include "ui/preview_vision.h"

#include "ui/controls.h"

#include <QGraphicsEffect>
#include <QPainter>
#include <QWidget>

namespace tintwell {

namespace {

// Draws its control's pixels as the simulation sees them, once for each picture the control draws.
class SimulatedVision final : public QGraphicsEffect {
public:
    SimulatedVision(ColorVision vision, QObject* parent) : QGraphicsEffect(parent), simulation_(vision) {}

protected:
    void draw(QPainter* painter) override
    {
        QPoint offset;
        const QPixmap source = sourcePixmap(Qt::DeviceCoordinates, &offset, QGraphicsEffect::NoPad);
        // A control drawn again over a change of another keeps its source: it is seen as before.
        if (source.cacheKey() != sourceKey_) {
            sourceKey_ = source.cacheKey();
            seenImage_ = seenImageOf(source.toImage());
        }
        const QTransform world = painter->worldTransform();
        painter->setWorldTransform(QTransform());
        painter->drawImage(offset, seenImage_);
        painter->setWorldTransform(world);
    }

private:
    QImage seenImageOf(QImage image) const
    {
        if (image.format() != QImage::Format_ARGB32_Premultiplied)
            image.convertTo(QImage::Format_ARGB32_Premultiplied);
        // A control draws few colours, one run after another: each is simulated once a run. Every
        // simulation sees transparent black as it is.
        QRgb last = 0;
        QRgb lastSeen = 0;
        const int width = image.width();
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width; ++x) {
                if (line[x] != last) {
                    last = line[x];
                    lastSeen = seen(last);
                }
                line[x] = lastSeen;
            }
        }
        return image;
    }

    // A premultiplied pixel as seen, its alpha kept.
    QRgb seen(QRgb pixel) const
    {
        const QRgb colour = qUnpremultiply(pixel);
        const RoleChannels channels = simulation_.seen({qRed(colour), qGreen(colour), qBlue(colour)});
        return qPremultiply(qRgba(channels.red, channels.green, channels.blue, qAlpha(colour)));
    }

    VisionSimulation simulation_;
    qint64 sourceKey_ = 0;
    QImage seenImage_;
};

}  // namespace

PreviewVision::PreviewVision(QWidget* pictureView) : pictureView_(pictureView) {}

void PreviewVision::see(ColorVision vision)
{
    simulation_ = VisionSimulation(vision);
    if (pictureView_) {
        pictureView_->setGraphicsEffect(vision == ColorVision::Typical ? nullptr
                                                                       : new SimulatedVision(vision, pictureView_));
    }
}

QColor PreviewVision::seen(QColor color) const { return toQColor(simulation_.seen(channelsOf(color))); }

QPalette PreviewVision::seen(const QPalette& palette, QPalette::ColorRole role) const
{
    if (vision() == ColorVision::Typical)
        return palette;
    QPalette seenPalette = palette;
    seenPalette.setColor(role, seen(palette.color(role)));
    return seenPalette;
}

}  // namespace tintwell
