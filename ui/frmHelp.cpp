#include "ui/frmHelp.h"

#include "platform/twips.h"
#include "ui/accessibility.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/help_picture.h"
#include "ui/shell_controls.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QWindowStateChangeEvent>
#include <optional>

namespace tintwell {

namespace {

constexpr int kDesignLeft = -75;
constexpr int kDesignTop = 465;
constexpr int kDesignWidth = 9660;
constexpr int kDesignHeight = 5955;
constexpr twips::Rect kImage1Place{720, 720, 9210, 5160};
constexpr twips::Rect kShape1Place{240, 300, 8955, 6195};
// Below the design height and across the frame's corner: only the maximised window shows it.
constexpr twips::Rect kCmdExitPlace{8640, 6240, 855, 495};

}  // namespace

frmHelp::frmHelp(DesktopServices& services, QWidget* parent)
    // A title and nothing else on the title bar: no system menu, no buttons.
    : FormWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      services_(services)
{
    installAccessibility();
    setObjectName(QString::fromLatin1(formName(Form::frmHelp)));
    setWindowTitle(QStringLiteral("Tintwell 2.2 Help"));
    setFont(designFont(kWindowFont));
    shell::fillBackground(*this, Qt::white);

    // Back to front: the picture, its frame, the button.
    Image1 = new help::HelpPicture(help::programHelp(), this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAccessibleName(QStringLiteral("Help text"));
    Image1->setGeometry(twips::rect(kImage1Place));

    auto* frame = new ShapeControl(designColor(QPalette::WindowText), 1, std::nullopt, this);
    frame->setObjectName(QStringLiteral("Shape1"));
    frame->setGeometry(twips::rect(kShape1Place));

    cmdExit = new CommandButton(QStringLiteral("Exit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setGeometry(twips::rect(kCmdExitPlace));
    connect(cmdExit, &QPushButton::clicked, this, [this] { services_.CloseForm(Form::frmHelp); });
    // The help text is no Tab stop: the button stays the window's only one.
    cmdExit->setAccessibleDescription(QStringLiteral("Press Down to read the help text."));
    cmdExit->installEventFilter(this);
    cmdExit->setFocus();

    move(twips::point(kDesignLeft, kDesignTop));
    resize(twips::size(kDesignWidth, kDesignHeight));
    setWindowState(Qt::WindowMaximized);
}

void frmHelp::keyPressEvent(QKeyEvent* event)
{
    // As in every dialog users know, Escape does what the window's one button does.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdExit->click();
        return;
    }
    FormWindow::keyPressEvent(event);
}

bool frmHelp::eventFilter(QObject* watched, QEvent* event)
{
    // From the button, Down goes to the text, to read it with the arrow keys. (The button would
    // take it as Tab, which has nowhere else to go.)
    if (watched == cmdExit && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Down && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            Image1->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return FormWindow::eventFilter(watched, event);
}

// The design's place and size are those of the window's outside, frame and title bar included. The
// frame of a window that is not maximised is known only once the window manager has framed it so,
// which it announces after it has told the window that it is restored, and on the way it may
// announce the maximised frame once more: the restored window takes its place with each frame the
// window manager announces, and so with the last one.
void frmHelp::changeEvent(QEvent* event)
{
    FormWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    // Only a restore from maximised: a window the user has moved and minimised comes back where it was.
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    restoredFromMaximised_ = change->oldState().testFlag(Qt::WindowMaximized)
                             && !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

// So does one hidden and shown again, as while a colour is picked from the screen, which the window
// manager frames anew.
void frmHelp::hideEvent(QHideEvent* event)
{
    restoredFromMaximised_ = false;
    FormWindow::hideEvent(event);
}

void frmHelp::frameChanged()
{
    if (!restoredFromMaximised_)
        return;
    const QSize frame = frameGeometry().size() - size();
    resize(twips::size(kDesignWidth, kDesignHeight) - frame);
    services_.MoveForm(Form::frmHelp, kDesignLeft, kDesignTop);
}

}  // namespace tintwell
