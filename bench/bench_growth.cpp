// Memory across long use: a flood of scroll events on the main window's bars, and the About and
// Help windows opened and closed again and again, all through the program's own desktop services.
// Each run is measured after a warm-up, so that caches which fill once are not counted as growth.
//
// Prints, for "scroll" and "windows": "<run>_rss_kb BEFORE AFTER", "<run>_heap_kb BEFORE AFTER"
// and "<run>_widgets BEFORE AFTER".

#include "platform/qt_desktop_services.h"
#include "ui/fonts.h"
#include "ui/forms.h"

#include <QApplication>
#include <QScrollBar>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <malloc.h>
#include <memory>
#include <string>
#include <unistd.h>

namespace tintwell {
namespace {

constexpr int kScrollEvents = 100'000;
constexpr int kWindowCycles = 1'000;
// Qt starts its painting threads as it needs them, and their allocator caches fill; a hundred
// drags and twenty openings are enough for that to settle.
constexpr int kWarmUpScrollEvents = 100 * 256;
constexpr int kWarmUpWindowCycles = 20;

// Runs the posted work, deferred deletions included, as the event loop would.
void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

struct Footprint {
    long rssKb = 0;
    long heapKb = 0;
    qsizetype widgets = 0;
};

long residentKb()
{
    std::ifstream status("/proc/self/status");
    for (std::string key; status >> key;) {
        if (key == "VmRSS:") {
            long kb = 0;
            status >> kb;
            return kb;
        }
    }
    return 0;
}

Footprint footprint()
{
    settle();
    // Freed memory that the allocator still holds is not the program's.
    malloc_trim(0);
    const struct mallinfo2 heap = mallinfo2();
    return {residentKb(), static_cast<long>((heap.uordblks + heap.hblkhd) / 1024), QApplication::allWidgets().size()};
}

void report(const char* run, const Footprint& before, const Footprint& after)
{
    std::printf("%s_rss_kb %ld %ld\n%s_heap_kb %ld %ld\n%s_widgets %lld %lld\n", run, before.rssKb, after.rssKb, run,
                before.heapKb, after.heapKb, run, static_cast<long long>(before.widgets),
                static_cast<long long>(after.widgets));
}

// Warms up, then measures the given number of rounds.
void measure(const char* run, int warmUpRounds, int rounds, const std::function<void(int)>& round)
{
    for (int index = 0; index < warmUpRounds; ++index)
        round(index);
    const Footprint before = footprint();
    for (int index = 0; index < rounds; ++index)
        round(index);
    report(run, before, footprint());
}

}  // namespace
}  // namespace tintwell

int main(int argc, char* argv[])
{
    using namespace tintwell;

    // The allocator's per-thread caches and arenas keep freed blocks that a reading counts as in
    // use, and Qt's painting threads come and go: with one arena and no caches the heap reading is
    // what the program holds. The allocator reads its settings only as the process starts.
    constexpr const char* kExactHeap = "glibc.malloc.tcache_count=0:glibc.malloc.arena_max=1";
    if (qgetenv("GLIBC_TUNABLES") != kExactHeap) {
        setenv("GLIBC_TUNABLES", kExactHeap, 1);
        execv("/proc/self/exe", argv);
    }

    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installFontSubstitutions();

    QtDesktopServices services;
    RegisterForms(services);
    QWidget* mainWindow = nullptr;
    services.registerForm(Form::frmRudezavi, [&mainWindow](DesktopServices& desktop) {
        auto window = FactoryOf(Form::frmRudezavi)(desktop);
        mainWindow = window.get();
        return window;
    });
    services.ShowForm(Form::frmRudezavi);
    settle();

    // The twelve bars in turn, each dragged through its whole range, each position painted.
    const QList<QScrollBar*> bars = mainWindow->findChildren<QScrollBar*>();
    measure("scroll", kWarmUpScrollEvents, kScrollEvents, [&](int event) {
        QScrollBar* bar = bars[(event / 256) % bars.size()];
        bar->setSliderDown(true);
        bar->setSliderPosition(event % 256);
        bar->setSliderDown(event % 256 != 255);
        QCoreApplication::sendPostedEvents();
    });

    measure("windows", kWarmUpWindowCycles, kWindowCycles, [&](int) {
        services.ShowForm(Form::frmAbout);
        settle();
        services.CloseForm(Form::frmAbout);
        services.ShowForm(Form::frmHelp);
        settle();
        services.CloseForm(Form::frmHelp);
        settle();
    });
    return 0;
}
