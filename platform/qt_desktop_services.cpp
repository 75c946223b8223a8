#include "platform/qt_desktop_services.h"

#include "platform/clipboard_reading.h"
#include "platform/drop_reading.h"
#include "platform/logging.h"
#include "platform/picture_decoding.h"
#include "platform/screen_picker_module.h"
#include "platform/twips.h"
#include "platform/windows_out_of_the_way.h"
#include "platform/x11_clipboard_read.h"
#include "platform/x11_connection.h"
#include "platform/x11_drop_time.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QDropEvent>
#include <QEventLoop>
#include <QFile>
#include <QInputDialog>
#include <QLibrary>
#include <QLineEdit>
#include <QMimeData>
#include <QPixmap>
#include <QScreen>
#include <QUrl>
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

// The one deadline of a clipboard read on X11, from the command: longer than any owner that answers
// at all takes, short enough that a user who waits for it is told.
constexpr std::chrono::seconds kClipboardDeadline{2};

X11ClipboardRead::Clock::time_point clipboardDeadline() { return X11ClipboardRead::Clock::now() + kClipboardDeadline; }

// Whether the program's clipboard is the X server's, read on a connection of its own; else Qt's
// clipboard object is read.
bool clipboardOnX11() { return xcbConnection() != nullptr; }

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
    if (xcb_connection_t* connection = xcbConnection())
        dropTime_ = std::make_unique<X11DropTime>(*connection);
}

QtDesktopServices::~QtDesktopServices() = default;

void QtDesktopServices::registerForm(Form form, FormFactory factory)
{
    forms_.setFactory(form, [form, factory = std::move(factory)](DesktopServices& services) {
        return onDesignScreen(form, factory(services));
    });
}

void QtDesktopServices::ClearClipboard() { QGuiApplication::clipboard()->clear(); }

void QtDesktopServices::SetClipboardText(const QString& text) { QGuiApplication::clipboard()->setText(text); }

template <class Result>
BackgroundTask& QtDesktopServices::startTask(QObject* context, std::function<Result(std::stop_token)> work,
                                             std::function<void(Result)> done)
{
    std::erase_if(tasks_, [this](const std::unique_ptr<BackgroundTask>& task) {
        if (!task->finished())
            return false;
        if (task.get() == import_)
            import_ = nullptr;
        return true;
    });
    return *tasks_.emplace_back(std::make_unique<BackgroundTask>(context, std::move(work), std::move(done)));
}

void QtDesktopServices::startImport(QObject* context, std::function<ClipboardPicture(std::stop_token)> work,
                                    std::function<void(ClipboardPicture)> done)
{
    // One import at a time: a new one cancels the one running.
    if (import_)
        import_->cancel();
    import_ = &startTask(context, std::move(work), std::move(done));
}

void QtDesktopServices::GetClipboardPicture(QObject* context, QSize shownSize,
                                            std::function<void(ClipboardPicture)> done)
{
    std::function<ClipboardPicture(std::stop_token)> work;
    if (clipboardOnX11()) {
        work = [deadline = clipboardDeadline(), shownSize](std::stop_token stop) {
            EncodedPicture taken;
            {
                X11ClipboardRead read(deadline, stop);
                taken = takeEncodedPicture(read);
            }
            switch (taken.outcome) {
            case EncodedPicture::Outcome::Taken: return decodePicture(taken.bytes, shownSize, stop);
            case EncodedPicture::Outcome::NoAnswer: return ClipboardPicture{};
            case EncodedPicture::Outcome::NotEncoded:
            case EncodedPicture::Outcome::NoPicture: break;
            }
            logNoPicture(taken.formats);
            return ClipboardPicture{ClipboardPicture::Outcome::NoPicture, {}, {}};
        };
    } else {
        // What Qt's clipboard gives is taken here; only the decoding goes beside the window.
        work = pictureWork(QGuiApplication::clipboard()->mimeData(), shownSize);
    }
    startImport(context, std::move(work), std::move(done));
}

DropRead QtDesktopServices::TakeDrop(const QDropEvent& drop, DropKind kind,
                                     const std::function<void(const QMimeData&)>& use)
{
    const QMimeData* dropped = drop.mimeData();
    if (!dropped) {
        use(QMimeData());
        return DropRead::Taken;
    }
    // Qt reads another program's drop on the window's thread, waiting on that program; this
    // program's own data is in its memory. A text is held to the clipboard's length either way.
    if (drop.source() || !dropTime_) {
        MimeDataOffer offer(dropped);
        if (kind == DropKind::Text
            && offer.fetch(QStringLiteral("text/plain"), kLongestClipboardText).outcome
                   == ClipboardData::Outcome::TooLong)
            return DropRead::TextTooLong;
        use(*dropped);
        return DropRead::Taken;
    }
    // The drop is answered once its data is in, so that its program keeps it until then: the
    // window takes its events meanwhile, in an event loop of this handler's own.
    std::optional<TakenDrop> taken;
    {
        const FormRegistry::DestructionHold hold(forms_);
        QEventLoop reading;
        startTask<TakenDrop>(
            &reading,
            [deadline = clipboardDeadline(), offered = X11ClipboardRead::Drop{dropped->formats(), dropTime_->last()},
             kind](std::stop_token stop) {
                X11ClipboardRead read(deadline, stop, offered);
                return takeDrop(read, kind);
            },
            [&](TakenDrop result) {
                taken = std::move(result);
                reading.quit();
            });
        // Ended by the result, which comes by the deadline, or by the program's end.
        reading.exec();
    }
    if (!taken || taken->outcome != DropRead::Taken)
        return taken ? taken->outcome : DropRead::NoAnswer;
    use(*mimeDataOf(*taken));
    return DropRead::Taken;
}

void QtDesktopServices::GetDroppedPicture(QObject* context, const QMimeData& dropped, QSize shownSize,
                                          std::function<void(ClipboardPicture)> done)
{
    std::function<ClipboardPicture(std::stop_token)> work;
    const QList<QUrl> urls = dropped.urls();
    if (!urls.isEmpty() && urls.constFirst().isLocalFile()) {
        // A picture file dragged from a file manager: read and decoded beside the window.
        work = [path = urls.constFirst().toLocalFile(), shownSize](std::stop_token stop) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                return ClipboardPicture{ClipboardPicture::Outcome::NoPicture, {}, {}};
            return decodePicture(file.readAll(), shownSize, stop);
        };
    } else {
        work = pictureWork(&dropped, shownSize);
    }
    startImport(context, std::move(work), std::move(done));
}

std::function<ClipboardPicture(std::stop_token)> QtDesktopServices::pictureWork(const QMimeData* offered,
                                                                                QSize shownSize)
{
    MimeDataOffer offer(offered);
    EncodedPicture taken = takeEncodedPicture(offer);
    if (taken.outcome == EncodedPicture::Outcome::Taken) {
        return [bytes = std::move(taken.bytes), shownSize](std::stop_token stop) {
            return decodePicture(bytes, shownSize, stop);
        };
    }
    if (taken.outcome == EncodedPicture::Outcome::NotEncoded && offered && offered->hasImage()) {
        // A picture that lives in this program's memory comes as an image, not as encoded bytes.
        return [picture = qvariant_cast<QImage>(offered->imageData()), shownSize](std::stop_token stop) {
            return keepPicture(picture, shownSize, stop);
        };
    }
    logNoPicture(taken.formats);
    return [](std::stop_token) { return ClipboardPicture{ClipboardPicture::Outcome::NoPicture, {}, {}}; };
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
    return this->prompt(prompt, title, QString(), false).value_or(QString());
}

std::optional<QString> QtDesktopServices::EditText(const QString& prompt, const QString& title, const QString& text)
{
    return this->prompt(prompt, title, text, true);
}

std::optional<QString> QtDesktopServices::prompt(const QString& prompt, const QString& title, const QString& text,
                                                 bool inAskingWindowsFont)
{
    // The prompt's event loop runs inside the handler that asked; a window closed meanwhile stays
    // alive, hidden, until that handler has had its answer and returned.
    const FormRegistry::DestructionHold hold(forms_);
    QWidget* asking = QApplication::activeWindow();
    QInputDialog dialog(asking);
    // A dialog takes no font from the window it belongs to unless told.
    if (inAskingWindowsFont && asking)
        dialog.setFont(asking->font());
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setInputMode(QInputDialog::TextInput);
    // A line edit cuts its text at a length of its own unless told otherwise; a pasted answer is kept
    // whole.
    for (QLineEdit* entry : dialog.findChildren<QLineEdit*>())
        entry->setMaxLength(std::numeric_limits<int>::max());
    // Shown selected, so that typing replaces it.
    dialog.setTextValue(text);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

void QtDesktopServices::GetClipboardText(QObject* context, std::function<void(ClipboardText)> done)
{
    if (clipboardOnX11()) {
        startTask<ClipboardText>(
            context,
            [deadline = clipboardDeadline()](std::stop_token stop) {
                X11ClipboardRead read(deadline, stop);
                return readClipboardText(read);
            },
            std::move(done));
        return;
    }
    MimeDataOffer offer(QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard));
    QMetaObject::invokeMethod(
        context, [done = std::move(done), text = readClipboardText(offer)]() mutable { done(std::move(text)); },
        Qt::QueuedConnection);
}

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

void QtDesktopServices::DragColor(QObject* source, const QColor& color)
{
    auto* data = new QMimeData;
    data->setColorData(color);
    data->setText(color.name(QColor::HexRgb).toUpper());
    // The pointer carries a patch of the colour.
    QPixmap patch(24, 24);
    patch.fill(color);
    auto* drag = new QDrag(source);
    drag->setMimeData(data);
    drag->setPixmap(patch);
    drag->setHotSpot(QPoint(-8, -8));
    const FormRegistry::DestructionHold hold(forms_);
    drag->exec(Qt::CopyAction);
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
