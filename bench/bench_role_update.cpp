// The cost of one role update as the user drags a bar's thumb from 0 to 255: the update of the
// real main window and the repaint it causes, each event painted before the next. Its floor is
// the same drag on a bare window: a plain scroll bar and plain widgets of the same kinds in the
// same places, repainted per event as the update repaints its targets, with no program logic.
//
// Prints "role_update_ns N" and "role_update_floor_ns N", the median per event over the drags, and
// "simulated_role_update_ns N", the same drag with the preview and the import box drawn as seen
// with protanopia.
//
// Then the drag as a user's mouse makes it, the thumb held from press to release, with the
// Readability window open and the photograph of photo.h imported, of a Text bar and of a
// Background bar: "readability_drag_text_ns N" and "readability_drag_background_ns N", against the
// same held drags with neither, "held_drag_text_ns N" and "held_drag_background_ns N".

#include "photo.h"
#include "platform/desktop_services.h"
#include "platform/picture_decoding.h"
#include "ui/fonts.h"
#include "ui/frmRudezavi.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QShortcut>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace tintwell {
namespace {

// The desktop as the main window needs it for a drag: nothing at all, but a picture to import.
class NoDesktop final : public DesktopServices {
public:
    QImage picture;

    void ClearClipboard() override {}
    void SetClipboardText(const QString&) override {}
    void GetClipboardPicture(QObject*, QSize shown, std::function<void(ClipboardPicture)> done) override
    {
        done(keepPicture(picture, shown));
    }
    void PrintLine(const QString&) override {}
    void EndPrintDocument() override {}
    QString AskText(const QString&, const QString&) override { return {}; }
    TwipSize ScreenSize() override { return {}; }
    TwipSize FormSize(Form) override { return {}; }
    void MoveForm(Form, int, int) override {}
    void ShowForm(Form) override {}
    void CloseForm(Form) override {}
    void GetClipboardText(QObject*, std::function<void(ClipboardText)>) override {}
    std::optional<QString> EditText(const QString&, const QString&, const QString&) override { return {}; }
    ScreenPick PickScreenColor() override { return {}; }
    void WatchPrintFailures(QObject*, std::function<void(PrintFailure)>) override {}
    void DragColor(QObject*, const QColor&) override {}
    void GetDroppedPicture(QObject*, const QMimeData&, QSize, std::function<void(ClipboardPicture)>) override {}
};

constexpr int kDrags = 41;
constexpr int kEventsPerDrag = 256;

// The dragged bar and the controls its role update writes.
constexpr auto kBar = "hsbRed";
constexpr std::array kTargets{"lblScreen", "Picture1", "Rval", "Gval", "Bval", "Rhex", "Ghex", "Bhex", "lblBgformat"};

// Delivers what the last event posted, as the event loop would before the next event: above all
// the repaint it asked for.
void paintPending() { QCoreApplication::sendPostedEvents(); }

void showAndSettle(QWidget& window)
{
    window.show();
    QCoreApplication::processEvents();
    paintPending();
}

// Who holds the thumb during a drag: the program, or the mouse's button pressed on it, which the
// main window's bars hear and tell screen readers of what follows only once it is let go.
enum class Hold { ByTheProgram, ByTheMouse };

void pressOnTheThumb(QScrollBar& bar, QEvent::Type type)
{
    // At its maximum, the thumb lies just left of the right arrow.
    const QPointF thumb(bar.width() - bar.height() - 4, bar.height() / 2.0);
    QMouseEvent event(type, thumb, bar.mapToGlobal(thumb), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&bar, &event);
}

// One drag: every position of the thumb from 0 to 255 with the thumb held, then its release.
template <typename AfterMove>
double dragNanosecondsPerEvent(QScrollBar& bar, AfterMove afterMove, Hold hold = Hold::ByTheProgram)
{
    bar.setSliderPosition(bar.maximum());
    paintPending();
    const auto start = std::chrono::steady_clock::now();
    if (hold == Hold::ByTheMouse)
        pressOnTheThumb(bar, QEvent::MouseButtonPress);
    bar.setSliderDown(true);
    for (int position = 0; position < kEventsPerDrag; ++position) {
        bar.setSliderPosition(position);
        afterMove();
        paintPending();
    }
    bar.setSliderDown(false);
    if (hold == Hold::ByTheMouse)
        pressOnTheThumb(bar, QEvent::MouseButtonRelease);
    paintPending();
    const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / kEventsPerDrag;
}

// A plain widget of the same kind, place and text as one of the main window's controls.
QWidget* bareCopy(const QWidget& control, QWidget& window)
{
    QWidget* copy = nullptr;
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        copy = new QLabel(label->text(), &window);
    else if (const auto* box = qobject_cast<const QLineEdit*>(&control))
        copy = new QLineEdit(box->text(), &window);
    else if (qobject_cast<const QScrollBar*>(&control))
        copy = new QScrollBar(Qt::Horizontal, &window);
    else
        copy = new QFrame(&window);
    copy->setGeometry(QRect(control.mapTo(control.window(), QPoint(0, 0)), control.size()));
    return copy;
}

double median(std::vector<double> values)
{
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

QImage photo()
{
    QImage picture(bench::kPhotoSide, bench::kPhotoSide, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const bench::PhotoPixel pixel = bench::photoPixel(x, y);
            line[x] = qRgba(pixel.red, pixel.green, pixel.blue, pixel.alpha);
        }
    }
    return picture;
}

// The median of held drags of each bar, per event.
std::vector<double> heldDrags(frmRudezavi& window, const std::vector<const char*>& bars)
{
    std::vector<double> medians;
    for (const char* name : bars) {
        auto& bar = *window.findChild<QScrollBar*>(QString::fromLatin1(name));
        std::vector<double> drags;
        for (int drag = 0; drag < kDrags; ++drag)
            drags.push_back(dragNanosecondsPerEvent(
                bar, [] {}, Hold::ByTheMouse));
        medians.push_back(median(drags));
    }
    return medians;
}

// The choice from the preview's menu, as a right click on the preview and a click on the choice
// make it.
void seePreviewAs(frmRudezavi& window, const QString& choice)
{
    auto* screen = window.findChild<QWidget*>(QStringLiteral("lblScreen"));
    QContextMenuEvent request(QContextMenuEvent::Mouse, screen->rect().center(),
                              screen->mapToGlobal(screen->rect().center()));
    QCoreApplication::sendEvent(screen, &request);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    for (QAction* action : menu->actions().constLast()->menu()->actions()) {
        if (action->text() == choice)
            action->trigger();
    }
    menu->close();
    QCoreApplication::processEvents();
    paintPending();
}

void openReadability(frmRudezavi& window)
{
    for (QShortcut* shortcut : window.findChildren<QShortcut*>()) {
        if (shortcut->key() == QKeySequence(Qt::CTRL | Qt::Key_R))
            emit shortcut->activated();
    }
    paintPending();
}

}  // namespace
}  // namespace tintwell

int main(int argc, char* argv[])
{
    using namespace tintwell;

    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installFontSubstitutions();

    NoDesktop desktop;
    frmRudezavi window(desktop);
    showAndSettle(window);
    auto& bar = *window.findChild<QScrollBar*>(QString::fromLatin1(kBar));

    QWidget bareWindow;
    bareWindow.setGeometry(window.geometry());
    auto& bareBar = *static_cast<QScrollBar*>(bareCopy(bar, bareWindow));
    bareBar.setRange(bar.minimum(), bar.maximum());
    // The texts of the last update, so that the bare widgets draw as much text as the real ones.
    dragNanosecondsPerEvent(bar, [] {});
    std::vector<QWidget*> bareTargets;
    for (const char* name : kTargets)
        bareTargets.push_back(bareCopy(*window.findChild<QWidget*>(QString::fromLatin1(name)), bareWindow));
    showAndSettle(bareWindow);

    std::vector<double> update;
    std::vector<double> floor;
    for (int drag = 0; drag < kDrags; ++drag) {
        update.push_back(dragNanosecondsPerEvent(bar, [] {}));
        floor.push_back(dragNanosecondsPerEvent(bareBar, [&] {
            for (QWidget* target : bareTargets)
                target->update();
        }));
    }
    std::printf("role_update_ns %.0f\nrole_update_floor_ns %.0f\n", median(update), median(floor));

    seePreviewAs(window, QStringLiteral("Protanopia"));
    std::vector<double> simulated;
    for (int drag = 0; drag < kDrags; ++drag)
        simulated.push_back(dragNanosecondsPerEvent(bar, [] {}));
    seePreviewAs(window, QStringLiteral("Typical Colour Vision"));
    std::printf("simulated_role_update_ns %.0f\n", median(simulated));

    // The held drags, on a window of their own: the Text bar's first, which sets the role.
    NoDesktop importing;
    frmRudezavi held(importing);
    showAndSettle(held);
    const std::vector<const char*> bars{"hsbRed2", "hsbRed"};
    const std::vector<double> plain = heldDrags(held, bars);
    importing.picture = photo();
    held.cmdImport_Click();
    openReadability(held);
    const std::vector<double> figures = heldDrags(held, bars);
    std::printf("held_drag_text_ns %.0f\nheld_drag_background_ns %.0f\n", plain[0], plain[1]);
    std::printf("readability_drag_text_ns %.0f\nreadability_drag_background_ns %.0f\n", figures[0], figures[1]);
    return 0;
}
