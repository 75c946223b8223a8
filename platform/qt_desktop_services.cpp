#include "platform/qt_desktop_services.h"

#include "platform/clipboard_picture.h"
#include "platform/logging.h"
#include "platform/screen_picker_module.h"
#include "platform/twips.h"
#include "platform/windows_out_of_the_way.h"

#include <QApplication>
#include <QClipboard>
#include <QInputDialog>
#include <QLibrary>
#include <QLineEdit>
#include <QMimeData>
#include <QScreen>
#include <limits>

namespace tintwell {

namespace {

TwipSize toTwips(QSize pixels) { return {twips::fromPixels(pixels.width()), twips::fromPixels(pixels.height())}; }

// The screen of every size and place the program speaks of: the primary monitor, whose top-left
// corner is its origin. On a desktop of several monitors, the others lie at other places of one
// large virtual desktop.
QScreen* designScreen() { return QGuiApplication::primaryScreen(); }

QPoint designOrigin()
{
    const QScreen* screen = designScreen();
    return screen ? screen->geometry().topLeft() : QPoint();
}

// Whether the program runs as a native Wayland client, on any of Qt's Wayland platforms.
bool onWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

// A Wayland compositor places every window itself: none can take a place of its own. The two windows
// that centre themselves are marked there for what they are instead, a splash screen and a dialog:
// the hints by which a compositor that is told of them can centre them.

constexpr std::pair<Form, Qt::WindowType> kCentredKinds[] = {{Form::Splash, Qt::SplashScreen},
                                                             {Form::frmAbout, Qt::Dialog}};

// A window is built at its design place on the screen; it stands there on the primary monitor, and
// opens maximised on that monitor.
std::unique_ptr<FormWindow> onDesignScreen(Form form, std::unique_ptr<FormWindow> window)
{
    if (QScreen* screen = designScreen())
        window->setScreen(screen);
    window->move(designOrigin() + window->pos());
    if (onWayland()) {
        for (const auto& [centred, kind] : kCentredKinds) {
            if (form == centred)
                window->setWindowFlags((window->windowFlags() & ~Qt::WindowType_Mask) | kind);
        }
    }
    return window;
}

}  // namespace

QtDesktopServices::QtDesktopServices()
{
    // The program ends when its last window closes, and only then: not while the splash hands
    // over to the main window, whatever Qt thinks of the visible windows at that moment.
    QApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(&forms_, &FormRegistry::allClosed, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void QtDesktopServices::registerForm(Form form, FormFactory factory)
{
    forms_.setFactory(form, [form, factory = std::move(factory)](DesktopServices& services) {
        return onDesignScreen(form, factory(services));
    });
}

void QtDesktopServices::ClearClipboard() { QGuiApplication::clipboard()->clear(); }

void QtDesktopServices::SetClipboardText(const QString& text) { QGuiApplication::clipboard()->setText(text); }

QImage QtDesktopServices::GetClipboardPicture()
{
    const QMimeData* offered = QGuiApplication::clipboard()->mimeData();
    if (!offered) {
        qCInfo(lcClipboard) << "Import dropped: the desktop has no clipboard";
        return {};
    }
    return readClipboardPicture(*offered, kLargestClipboardPicture);
}

void QtDesktopServices::PrintLine(const QString& text) { printer_.addLine(text); }

void QtDesktopServices::EndPrintDocument()
{
    // The document is told to whoever watched when it was ended, if they are still there.
    printer_.endDocument([watch = printFailureWatch_](PrintFailure failure) {
        if (watch.context)
            watch.listener(failure);
    });
}

void QtDesktopServices::WatchPrintFailures(QObject* context, std::function<void(PrintFailure)> listener)
{
    printFailureWatch_ = {context, std::move(listener)};
}

QString QtDesktopServices::AskText(const QString& prompt, const QString& title)
{
    // The prompt's event loop runs inside the handler that asked; a window closed meanwhile stays
    // alive, hidden, until that handler has had its answer and returned.
    const FormRegistry::DestructionHold hold(forms_);
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setInputMode(QInputDialog::TextInput);
    // A line edit cuts its text at a length of its own unless told otherwise; a pasted answer is kept
    // whole.
    for (QLineEdit* entry : dialog.findChildren<QLineEdit*>())
        entry->setMaxLength(std::numeric_limits<int>::max());
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}

QString QtDesktopServices::GetClipboardText() { return QGuiApplication::clipboard()->text(QClipboard::Clipboard); }

ScreenPick QtDesktopServices::PickScreenColor()
{
    const char* entryName = QGuiApplication::platformName() == QLatin1String("xcb") ? kPickOnX11
                            : onWayland()                                           ? kPickThroughPortal
                                                                                    : nullptr;
    if (!entryName)
        return {};
    // Loaded once, and kept for the rest of the run.
    const auto entry = reinterpret_cast<ScreenPickEntry>(QLibrary::resolve(
        QCoreApplication::applicationDirPath() + QLatin1Char('/') + QStringLiteral(TINTWELL_SCREEN_PICKER), entryName));
    if (!entry)
        return {};
    // Like the prompt, picking runs an event loop inside the handler that asked.
    const FormRegistry::DestructionHold hold(forms_);
    // The user picks from what lies beneath the program's windows: the menu the pick was chosen from
    // brought the main window to the front, and a maximised one covers the whole screen.
    const WindowsOutOfTheWay outOfTheWay([this](const QWidget& window) { return forms_.isClosed(window); });
    ScreenPick pick;
    entry(&pick);
    return pick;
}

TwipSize QtDesktopServices::ScreenSize()
{
    const QScreen* screen = designScreen();
    return screen ? toTwips(screen->geometry().size()) : TwipSize{};
}

TwipSize QtDesktopServices::FormSize(Form form)
{
    const FormWindow* window = forms_.window(form);
    return window ? toTwips(window->frameGeometry().size()) : TwipSize{};
}

void QtDesktopServices::MoveForm(Form form, int left, int top)
{
    if (FormWindow* window = forms_.window(form))
        window->move(designOrigin() + twips::point(left, top));
}

void QtDesktopServices::ShowForm(Form form) { forms_.show(form); }

void QtDesktopServices::CloseForm(Form form) { forms_.close(form); }

}  // namespace tintwell
