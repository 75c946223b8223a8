// The cost of one loupe move while a colour is picked from the screen: the pointer moves one
// pixel, and the loupe shows the pixels around the new one, writes its colour and is repainted,
// together with the part of the screen's cover it no longer hides. On the offscreen platform, over
// a snapshot of a 1280 x 1024 screen of pixels that all differ; each move painted before the next.
//
// Prints "loupe_move_ns N", the median per move over the sweeps.

#include "platform/loupe.h"
#include "platform/screen_color_picker.h"

#include <QApplication>
#include <QEvent>
#include <QRandomGenerator>
#include <QScreen>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int kSweeps = 41;
constexpr int kMovesPerSweep = 200;

// A screen whose neighbouring pixels differ, so that each move shows a new picture and colour.
QImage noisyScreen(QSize size)
{
    QImage screen(size, QImage::Format_RGB32);
    QRandomGenerator noise(2026);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(screen.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = 0xff000000 | noise.bounded(0x1000000);
    }
    return screen;
}

// Counts the paintings of one widget.
class PaintCounter final : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return QObject::eventFilter(watched, event);
    }
};

double median(std::vector<double> values)
{
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char* argv[])
{
    using namespace tintwell;

    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QPA_OFFSCREEN_SCREENSIZE", "1280x1024");
    QApplication app(argc, argv);

    QScreen* screen = QGuiApplication::primaryScreen();
    ScreenColorPicker picker;
    PickerOverlay overlay(screen, noisyScreen(screen->geometry().size()), picker);
    overlay.show();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();

    PaintCounter counter;
    overlay.loupe().installEventFilter(&counter);

    // Sweeps across the middle of the screen, one pixel a move, as the arrow keys move it.
    const QPoint start = screen->geometry().center() - QPoint(kMovesPerSweep / 2, 0);
    std::vector<double> perMove;
    for (int sweep = 0; sweep < kSweeps; ++sweep) {
        overlay.showLoupe(start);
        QCoreApplication::sendPostedEvents();
        const auto began = std::chrono::steady_clock::now();
        for (int move = 1; move <= kMovesPerSweep; ++move) {
            overlay.showLoupe(start + QPoint(move, sweep % 2));
            QCoreApplication::sendPostedEvents();
        }
        const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - began;
        perMove.push_back(elapsed.count() / kMovesPerSweep);
    }
    // Each move must have been painted, or the figure measures less than it says.
    if (counter.paints < kSweeps * kMovesPerSweep) {
        std::fprintf(stderr, "bench_loupe: %d paintings for %d timed moves\n", counter.paints,
                     kSweeps * kMovesPerSweep);
        return 1;
    }
    std::printf("loupe_move_ns %.0f\n", median(perMove));
    return 0;
}
