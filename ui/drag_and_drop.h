#pragma once

// Colours dragged out of the controls that show a role's colour, and dropped on any control of a
// role; and the other drops the window takes, such as page code and pictures. Each control names
// the role for a point of it, as it does for the colour menus, so that the image view beneath the
// swatches can stand for the swatch at a point.

#include "model/css_color.h"
#include "model/page_code.h"
#include "platform/desktop_services.h"

#include <QHash>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <functional>
#include <optional>

class QColor;
class QMimeData;
class QWidget;

namespace tintwell {

class DragAndDrop final : public QObject {
    Q_OBJECT
public:
    // The role a point of the control stands for, in the control's coordinates; none for no role.
    using RoleAt = std::function<std::optional<ColorRole>(QPoint)>;
    struct Handlers {
        std::function<QColor(ColorRole)> colorOf;  // what a drag out of the role carries
        std::function<void(ColorRole, const CssColorReading&)> dropped;
        // A drop whose data did not come: NoAnswer, or TextTooLong on a target of text.
        std::function<void(DropRead)> unread;
    };

    DragAndDrop(DesktopServices& services, Handlers handlers, QObject* parent);

    // A drag of the role's colour begins on the control.
    void attachSource(QWidget* control, RoleAt roleAt);
    // A colour dropped on the control goes to the role.
    void attachTarget(QWidget* control, RoleAt roleAt);

    // Another drop the control takes where it takes no colour: the kind it takes, whether the
    // data's formats are of that kind, and what it does with the data.
    struct OtherDrop {
        DropKind kind;
        std::function<bool(const QMimeData&)> takes;
        std::function<void(const QMimeData&)> dropped;
    };
    void attachOtherDrop(QWidget* control, OtherDrop drop);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool sourceEvent(QWidget* control, QEvent* event);
    bool targetEvent(QWidget* control, QEvent* event);

    struct Press {
        QPointer<QWidget> control;
        QPoint at;
    };

    DesktopServices& services_;
    Handlers handlers_;
    QHash<const QObject*, RoleAt> sources_;
    QHash<const QObject*, RoleAt> targets_;
    QHash<const QObject*, OtherDrop> otherDrops_;
    std::optional<Press> press_;
};

}  // namespace tintwell
