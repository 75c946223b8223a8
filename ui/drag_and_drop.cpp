/*
 * Serves as the event filter of the controls handed to the attach calls, each of which enters a
 * control in one of three tables. A left press, then a far enough move, on a source control
 * becomes a drag of the colour that the colorOf handler gives. Drag enter and move events on a
 * target only settle whether a drop would be taken, going by the formats on offer. The drop itself
 * reads the data through the services and reports to a handler, either the colour reading or the
 * reason the data did not come.
 */
#include "ui/drag_and_drop.h"

#include "ui/controls.h"

#include <QApplication>
#include <QColor>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QWidget>

namespace tintwell {

namespace {

// What a drop's data gives for a role: the colour of application/x-color, or of a text as Paste
// Colour reads it.
CssColorReading droppedColor(const QMimeData& data)
{
    // Colour data wins over text: an invalid colour is refused here, even if the data also holds a
    // readable text.
    if (data.hasColor()) {
        const QColor color = qvariant_cast<QColor>(data.colorData());
        if (!color.isValid())
            return CssColorRefusal::NotAColor;
        // channelsOf keeps red, green and blue alone, so even an alpha of 254 is refused rather
        // than silently dropped.
        if (color.alpha() != 255)
            return CssColorRefusal::Transparent;
        return CssColor{channelsOf(color)};
    }
    if (data.hasText())
        return readPastedColor(data.text().toStdString());
    return CssColorRefusal::NotAColor;
}

}  // namespace

DragAndDrop::DragAndDrop(DesktopServices& services, Handlers handlers, QObject* parent)
    : QObject(parent),
      services_(services),
      handlers_(std::move(handlers))
{
}

void DragAndDrop::attachSource(QWidget* control, RoleAt roleAt)
{
    sources_.insert(control, std::move(roleAt));
    control->installEventFilter(this);
}

void DragAndDrop::attachTarget(QWidget* control, RoleAt roleAt)
{
    targets_.insert(control, std::move(roleAt));
    control->setAcceptDrops(true);
    control->installEventFilter(this);
}

void DragAndDrop::attachOtherDrop(QWidget* control, OtherDrop drop)
{
    otherDrops_.insert(control, std::move(drop));
    control->setAcceptDrops(true);
    // A control may be in several tables: Qt keeps one entry per filter object, so each event
    // still arrives once.
    control->installEventFilter(this);
}

bool DragAndDrop::eventFilter(QObject* watched, QEvent* event)
{
    auto* control = qobject_cast<QWidget*>(watched);
    if (!control)
        return false;
    if (sources_.contains(watched) && sourceEvent(control, event))
        return true;
    return (targets_.contains(watched) || otherDrops_.contains(watched)) && targetEvent(control, event);
}

bool DragAndDrop::sourceEvent(QWidget* control, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::LeftButton && sources_.value(control)(press->position().toPoint()))
            press_ = Press{control, press->position().toPoint()};
        return false;
    }
    case QEvent::MouseButtonRelease: press_.reset(); return false;
    case QEvent::MouseMove: {
        const auto* move = static_cast<QMouseEvent*>(event);
        // The distance is the sum of both axes: with a start distance of 10, a move of 6 across
        // and 4 down starts the drag, 6 and 3 does not.
        if (!press_ || press_->control != control || !(move->buttons() & Qt::LeftButton)
            || (move->position().toPoint() - press_->at).manhattanLength() < QApplication::startDragDistance())
            return false;
        // The role comes from where the press was, since the pointer may have moved on to another
        // role's point by now.
        const std::optional<ColorRole> role = sources_.value(control)(press_->at);
        press_.reset();
        if (!role)
            return false;
        services_.DragColor(control, handlers_.colorOf(*role));
        return true;
    }
    default: return false;
    }
}

bool DragAndDrop::targetEvent(QWidget* control, QEvent* event)
{
    if (event->type() != QEvent::DragEnter && event->type() != QEvent::DragMove && event->type() != QEvent::Drop)
        return false;
    auto* drop = static_cast<QDropEvent*>(event);
    const QMimeData* data = drop->mimeData();
    const QPoint at = drop->position().toPoint();
    // Whether the data holds a colour is known only once it is read, at the drop: another
    // program's data is not fetched while the pointer merely passes.
    const RoleAt roleAt = targets_.value(control);
    // A control attached only for other drops yields an empty roleAt, which gives no role. A role,
    // where there is one, goes before the other drop.
    const std::optional<ColorRole> role =
        data && (data->hasColor() || data->hasText()) && roleAt ? roleAt(at) : std::nullopt;
    const auto other = otherDrops_.constFind(control);
    const bool otherTaken = !role && data && other != otherDrops_.constEnd() && other->takes(*data);
    if (!role && !otherTaken) {
        drop->ignore();
        return true;
    }
    if (event->type() != QEvent::Drop) {
        drop->acceptProposedAction();
        return true;
    }
    std::optional<CssColorReading> color;
    const std::function<void(const QMimeData&)> use =
        otherTaken ? other->dropped : [&color](const QMimeData& taken) { color = droppedColor(taken); };
    DropRead read = services_.TakeDrop(*drop, otherTaken ? other->kind : DropKind::Color, use);
    // A text too long to hold a colour holds none, as Paste Colour finds of one.
    if (read == DropRead::TextTooLong && !otherTaken) {
        color = CssColorRefusal::NotAColor;
        read = DropRead::Taken;
    }
    // The drop counts as refused until its data proves usable. A refused colour reading still
    // reaches the dropped handler, which gets the reason.
    drop->ignore();
    if (read != DropRead::Taken) {
        handlers_.unread(read);
        return true;
    }
    if (otherTaken || std::holds_alternative<CssColor>(*color))
        drop->acceptProposedAction();
    if (!otherTaken)
        handlers_.dropped(*role, *color);
    return true;
}

}  // namespace tintwell
