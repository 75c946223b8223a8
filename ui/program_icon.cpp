#include "ui/program_icon.h"

#include <QIconEngine>
#include <QList>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace tintwell {

namespace {

// Draws the icon from its scalable picture at each size the desktop asks for, as Qt's own scalable
// icon engine would. That engine is a plugin, loaded before the first window can show, and reads
// the picture anew for every size; this one reads it once and draws each size once, which keeps
// the start-up within its goal (bench/README.md has the figures). Window icons are only ever drawn
// in the normal mode, so mode and state make no difference.
class ScalableIconEngine final : public QIconEngine {
public:
    explicit ScalableIconEngine(QString resource) : resource_(std::move(resource)), picture_(resource_) {}

    QIconEngine* clone() const override { return new ScalableIconEngine(resource_); }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        return picture_.defaultSize().scaled(size, Qt::KeepAspectRatio);
    }

    // Every window takes the same few sizes, twice while it is made.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        const QSize drawnSize = actualSize(size, mode, state);
        for (const QPixmap& drawn : std::as_const(drawn_)) {
            if (drawn.size() == drawnSize)
                return drawn;
        }
        QImage image(drawnSize, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        picture_.render(&painter);
        painter.end();
        return drawn_.emplace_back(QPixmap::fromImage(image));
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

private:
    QString resource_;
    QSvgRenderer picture_;
    QList<QPixmap> drawn_;
};

}  // namespace

QIcon programIcon()
{
    // The icon owns its engine.
    return QIcon(new ScalableIconEngine(QStringLiteral(":/assets/tintwell.svg")));
}

}  // namespace tintwell
