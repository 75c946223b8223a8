#include "ui/Splash.h"

#include "model/maker.h"
#include "ui/center_on_screen.h"
#include "ui/shell_controls.h"
#include "ui/twips.h"

#include <QLabel>
#include <QTimer>
#include <array>
#include <chrono>

namespace tintwell {

namespace {

using namespace shell;
using namespace std::chrono_literals;

constexpr int kWidth = 4260;
constexpr int kHeight = 4275;
constexpr twips::Rect kLogoPlace{660, 840, 2835, 1935};
constexpr auto kTimer1Interval = 3000ms;

QFont titleFont() { return timesFont(27.75, FontStyle::BoldItalic); }

QString title() { return QStringLiteral("Tintwell 2.2"); }

QString makerName() { return QStringLiteral("Quillmark..."); }

// The grey shadows of the title and the maker's name, back to front; they lie behind the logo.
std::array<LabelDesign, 2> labelsBehindLogo()
{
    return {{
        {QStringLiteral("Label4"), {240, 2820, 4215, 615}, makerName(), kShadowGrey, titleFont(), Qt::AlignHCenter},
        {QStringLiteral("Label2"), {60, 180, 4215, 1095}, title(), kShadowGrey, titleFont(), Qt::AlignHCenter},
    }};
}

// The coloured title and maker's name and the web line, back to front, in front of the logo.
std::array<LabelDesign, 3> labelsInFrontOfLogo()
{
    const QString webLine = QStringLiteral("Visit us on the Web: ") + QString::fromUtf8(maker::kWebAddress);
    return {{
        {QStringLiteral("Label1"), {-60, 120, 4215, 1095}, title(), Qt::black, titleFont(), Qt::AlignHCenter},
        {QStringLiteral("Label3"),
         {60, 2760, 4215, 615},
         makerName(),
         QColor(0x00, 0x00, 0xC0),
         titleFont(),
         Qt::AlignHCenter},
        {QStringLiteral("Label5"),
         {240, 3600, 3195, 915},
         webLine,
         QColor(0xFF, 0x00, 0x00),
         timesFont(12, FontStyle::BoldItalic),
         Qt::AlignLeft},
    }};
}

}  // namespace

Splash::Splash(DesktopServices& services, QWidget* parent)
    : FixedBorderWindow(twips::size(kWidth, kHeight), parent),
      services_(services),
      Timer1(new QTimer(this))
{
    setObjectName(QStringLiteral("Splash"));
    // The window has no title bar; a screen reader announces it by the title it shows.
    setAccessibleName(title());
    fillBackground(*this, Qt::white);

    for (const LabelDesign& design : labelsBehindLogo())
        addLabel(design, client());
    addLogo(kLogoPlace, client());
    for (const LabelDesign& design : labelsInFrontOfLogo())
        addLabel(design, client());

    // It is not stopped by its own event: closing the splash, which the main window's Load does
    // inside that very event, ends it. Qt's default timers may fire up to 5 % early; the splash
    // stays its full time.
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kTimer1Interval);
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, [this] { services_.ShowForm(Form::frmRudezavi); });
}

void Splash::Load()
{
    CenterOnScreen(services_, Form::Splash);
    // The timer runs from the moment the window is loaded.
    Timer1->start();
}

}  // namespace tintwell
