#include "ui/frmAbout.h"

#include "model/maker.h"
#include "platform/twips.h"
#include "ui/accessibility.h"
#include "ui/center_on_screen.h"
#include "ui/controls.h"
#include "ui/labels.h"
#include "ui/shell_controls.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <array>

namespace tintwell {

namespace {

using namespace shell;

constexpr int kWidth = 5850;
constexpr int kHeight = 6180;
constexpr twips::Rect kLogoPlace{1920, 2160, 1815, 1095};
constexpr twips::Rect kText1Place{360, 4140, 5235, 1335};
constexpr twips::Rect kCommand1Place{4860, 5580, 855, 495};
constexpr QColor kCommand1Color{0xC0, 0x00, 0x00};
// Each shadow lies this far right of and below its coloured label.
constexpr int kShadowOffset = 120;
constexpr int kDisclaimerIndent = 22;

// The four label pairs, Label1 to Label4, each as its coloured label; the pair's grey shadow is
// derived from it.
std::array<LabelDesign, 4> labelPairs()
{
    constexpr QRgb blue = 0x0000FF;
    return {{
        {.name = QStringLiteral("Label1"),
         .place = {1560, 720, 2655, 420},
         .text = QStringLiteral("TINTWELL  2.2"),
         .textColor = blue,
         .font = FontDesign{kSerif, 18, FontStyle::BoldItalic},
         .fitsText = true},
        {.name = QStringLiteral("Label2"),
         .place = {2400, 1200, 855, 375},
         .text = QStringLiteral("by"),
         .textColor = blue,
         .font = FontDesign{kSerif, 14.25, FontStyle::Bold},
         .alignment = Qt::AlignHCenter},
        {.name = QStringLiteral("Label3"),
         .place = {1680, 1680, 2235, 465},
         .text = QStringLiteral("Quillmark..."),
         .textColor = blue,
         .font = FontDesign{kSerif, 20.25, FontStyle::BoldItalic},
         .alignment = Qt::AlignHCenter,
         .fitsText = true},
        {.name = QStringLiteral("Label4"),
         .place = {360, 3120, 5070, 330},
         .text = QStringLiteral("Visit us at: ") + QString::fromUtf8(maker::kWebAddress) + QLatin1Char('/'),
         .textColor = 0xC00000,
         .font = FontDesign{kSerif, 14.25, FontStyle::Bold},
         .fitsText = true},
    }};
}

// The order, back to front, in which the coloured elements lie.
constexpr std::array<std::size_t, 4> kColouredOrder{1, 2, 0, 3};

// A pair's coloured label is element 0 of its control array, the shadow element 1.
LabelDesign coloured(LabelDesign pair)
{
    pair.name += QStringLiteral("_0");
    return pair;
}

LabelDesign shadow(LabelDesign pair)
{
    pair.name += QStringLiteral("_1");
    pair.place.left += kShadowOffset;
    pair.place.top += kShadowOffset;
    pair.textColor = kShadowGrey;
    return pair;
}

LabelDesign rightsNotice()
{
    return {.name = QStringLiteral("Label5"),
            .place = {60, 5820, 4335, 315},
            .text = QString::fromUtf8(maker::kRightsNotice),
            .textColor = 0x000000,
            .font = FontDesign{kSerif, 9.75, FontStyle::BoldItalic}};
}

// Five lines, each ended by CR LF; the first three keep a blank before their line break.
QString disclaimer()
{
    const QString crlf = QStringLiteral("\r\n");
    const QStringList lines{
        QStringLiteral(" "),
        QStringLiteral("warranty. Quillmark...accepts no responsibility for the use or "),
        QStringLiteral("misuse of this program. If you have any comments, etc. please "),
        QStringLiteral("email us at:"),
        QString(kDisclaimerIndent, QLatin1Char(' ')) + QString::fromUtf8(maker::kEmail),
    };
    return lines.join(crlf) + crlf;
}

}  // namespace

frmAbout::frmAbout(DesktopServices& services, QWidget* parent)
    : FixedBorderWindow(twips::size(kWidth, kHeight), parent),
      services_(services),
      Text1(new QPlainTextEdit(client())),
      Command1(new CommandButton(QStringLiteral("&Okay"), client()))
{
    installAccessibility();
    setObjectName(QString::fromLatin1(formName(Form::frmAbout)));
    // The window has no title bar to name it for a screen reader.
    setAccessibleName(QStringLiteral("About Tintwell 2.2"));
    setFont(designFont(kWindowFont));
    fillBackground(*this, Qt::white);

    // Back to front: the logo, the shadows, the coloured labels, the rights notice, then the
    // text box and the button above them all.
    addLogo(kLogoPlace, client());
    const std::array<LabelDesign, 4> pairs = labelPairs();
    // A shadow repeats its label's text, which a screen reader reads once.
    for (const LabelDesign& pair : pairs)
        hideFromScreenReaders(addLabelOnWhite(shadow(pair), client()));
    for (std::size_t index : kColouredOrder)
        addLabelOnWhite(coloured(pairs[index]), client());
    addLabelOnWhite(rightsNotice(), client());
    Text1->raise();
    Command1->raise();

    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleName(QStringLiteral("Disclaimer"));
    Text1->setFont(designFont({kSerif, 9.75, FontStyle::Bold}));
    Text1->setFrameShape(QFrame::NoFrame);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setTabChangesFocus(true);
    Text1->document()->setDocumentMargin(1);
    Text1->setPlainText(disclaimer());
    Text1->setGeometry(twips::rect(kText1Place));

    Command1->setObjectName(QStringLiteral("Command1"));
    // The widget style would lighten and fade a dark button colour; this one shows as designed:
    // raised, sunken while pressed, and framed with dots while it has the focus. Its caption is in
    // the design's button text colour, which reads on the red, not a dark desktop's light one.
    Command1->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: 2px outset %1; color: %2; }"
                                           "QPushButton:pressed { border-style: inset; }"
                                           "QPushButton:focus { outline: 1px dotted black; }")
                                .arg(kCommand1Color.name(), designColor(QPalette::ButtonText).name()));
    Command1->setGeometry(twips::rect(kCommand1Place));
    connect(Command1, &QPushButton::clicked, this, [this] { services_.CloseForm(Form::frmAbout); });

    setTabOrder(Command1, Text1);
    Command1->setFocus();
}

void frmAbout::Load() { CenterOnScreen(services_, Form::frmAbout); }

void frmAbout::keyPressEvent(QKeyEvent* event)
{
    // Escape closes the window as its button does, as in every dialog users know.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        Command1->click();
        return;
    }
    FixedBorderWindow::keyPressEvent(event);
}

}  // namespace tintwell
