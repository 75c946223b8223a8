#include "ui/Splash.h"

#include "model/maker.h"
#include "platform/twips.h"
#include "ui/accessibility.h"
#include "ui/center_on_screen.h"
#include "ui/labels.h"
#include "ui/shell_controls.h"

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

constexpr FontDesign kTitleFont{kSerif, 27.75, FontStyle::BoldItalic};

QString title() { return QStringLiteral("Tintwell 2.2"); }

QString makerName() { return QStringLiteral("Quillmark..."); }

// The grey shadows of the title and the maker's name, back to front; they lie behind the logo.
std::array<LabelDesign, 2> labelsBehindLogo()
{
    return {{
        {.name = QStringLiteral("Label4"),
         .place = {240, 2820, 4215, 615},
         .text = makerName(),
         .textColor = kShadowGrey,
         .font = kTitleFont,
         .alignment = Qt::AlignHCenter},
        {.name = QStringLiteral("Label2"),
         .place = {60, 180, 4215, 1095},
         .text = title(),
         .textColor = kShadowGrey,
         .font = kTitleFont,
         .alignment = Qt::AlignHCenter},
    }};
}

// The coloured title and maker's name and the web line, back to front, in front of the logo.
std::array<LabelDesign, 3> labelsInFrontOfLogo()
{
    return {{
        {.name = QStringLiteral("Label1"),
         .place = {-60, 120, 4215, 1095},
         .text = title(),
         .textColor = 0x000000,
         .font = kTitleFont,
         .alignment = Qt::AlignHCenter},
        {.name = QStringLiteral("Label3"),
         .place = {60, 2760, 4215, 615},
         .text = makerName(),
         .textColor = 0x0000C0,
         .font = kTitleFont,
         .alignment = Qt::AlignHCenter},
        {.name = QStringLiteral("Label5"),
         .place = {240, 3600, 3195, 915},
         .text = QStringLiteral("Visit us on the Web: ") + QString::fromUtf8(maker::kWebAddress),
         .textColor = 0xFF0000,
         .font = FontDesign{kSerif, 12, FontStyle::BoldItalic}},
    }};
}

}  // namespace

Splash::Splash(DesktopServices& services, QWidget* parent)
    : FixedBorderWindow(twips::size(kWidth, kHeight), parent),
      services_(services),
      Timer1(new QTimer(this))
{
    installAccessibility();
    setObjectName(QString::fromLatin1(formName(Form::Splash)));
    // The window has no title bar; a screen reader announces it by the title it shows.
    setAccessibleName(title());
    fillBackground(*this, Qt::white);

    // The shadows repeat the texts in front, which a screen reader reads once.
    for (const LabelDesign& design : labelsBehindLogo())
        hideFromScreenReaders(addLabelOnWhite(design, client()));
    addLogo(kLogoPlace, client());
    for (const LabelDesign& design : labelsInFrontOfLogo())
        addLabelOnWhite(design, client());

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
