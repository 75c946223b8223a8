// The cost of one role update as the user drags a bar's thumb from 0 to 255: the update of the
// real main window and the repaint it causes, each event painted before the next. Its floor is
// the same drag on a bare window: a plain scroll bar and plain widgets of the same kinds in the
// same places, repainted per event as the update repaints its targets, with no program logic.
//
// Prints "role_update_ns N" and "role_update_floor_ns N", the median per event over the drags.

#include "platform/desktop_services.h"
#include "ui/fonts.h"
#include "ui/frmRudezavi.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace tintwell {
namespace {

// The desktop as the main window needs it for a drag: nothing at all.
class NoDesktop final : public DesktopServices {
public:
    void ClearClipboard() override {}
    void SetClipboardText(const QString&) override {}
    void GetClipboardPicture(QObject*, QSize, std::function<void(ClipboardPicture)>) override {}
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

// One drag: every position of the thumb from 0 to 255 with the thumb held, then its release.
template <typename AfterMove>
double dragNanosecondsPerEvent(QScrollBar& bar, AfterMove afterMove)
{
    bar.setSliderPosition(bar.maximum());
    paintPending();
    const auto start = std::chrono::steady_clock::now();
    bar.setSliderDown(true);
    for (int position = 0; position < kEventsPerDrag; ++position) {
        bar.setSliderPosition(position);
        afterMove();
        paintPending();
    }
    bar.setSliderDown(false);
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
    return 0;
}
