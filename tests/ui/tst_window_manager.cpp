#include "design.h"
#include "open_windows.h"
#include "platform/qt_desktop_services.h"
#include "platform/twips.h"
#include "platform/windows_out_of_the_way.h"
#include "platform/x11_connection.h"
#include "posted_work.h"
#include "recording_desktop_services.h"
#include "ui/fonts.h"
#include "ui/forms.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDeadlineTimer>
#include <QMargins>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <poll.h>
#include <xcb/xcb.h>

using namespace tintwell;
using tintwell::testing::RecordingDesktopServices;

namespace {

QWidget* openWindow(Form form) { return testing::openWindowsOf(form).value(0); }

// The frame the window manager puts around the window, as it announces it to every client:
// left, right, top and bottom in pixels; null while it has announced none.
std::optional<QMargins> frameExtents(const QWidget& window)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-id"), QString::number(window.winId()), QStringLiteral("_NET_FRAME_EXTENTS")});
    xprop.waitForFinished(10000);
    const QRegularExpressionMatch extents = QRegularExpression(QStringLiteral(R"(= (\d+), (\d+), (\d+), (\d+))"))
                                                .match(QString::fromLatin1(xprop.readAllStandardOutput()));
    if (!extents.hasMatch())
        return std::nullopt;
    return QMargins(extents.captured(1).toInt(), extents.captured(3).toInt(), extents.captured(2).toInt(),
                    extents.captured(4).toInt());
}

TwipSize twipsOf(QSize pixels) { return {twips::fromPixels(pixels.width()), twips::fromPixels(pixels.height())}; }

// Runs xdotool, as a user's desktop tools reach the window from outside the program.
bool xdotool(const QStringList& arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    return tool.waitForFinished(10000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

// The window's client area as the X server has it, in screen coordinates.
QRect serverGeometry(const QWidget& window)
{
    QProcess xwininfo;
    xwininfo.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window.winId())});
    xwininfo.waitForFinished(10000);
    const QString info = QString::fromLatin1(xwininfo.readAllStandardOutput());
    const auto field = [&](const char* label) {
        return QRegularExpression(QStringLiteral("%1:\\s+(-?\\d+)").arg(QLatin1String(label)))
            .match(info)
            .captured(1)
            .toInt();
    };
    return {field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height")};
}

// The window's outside on the screen, its frame included, as the window manager has it.
QRect serverOutside(const QWidget& window)
{
    return serverGeometry(window).marginsAdded(frameExtents(window).value_or(QMargins()));
}

// What the screen shows where the widget is.
QImage onScreen(const QWidget& widget)
{
    const QRect place(widget.mapToGlobal(QPoint(0, 0)), widget.size());
    return widget.screen()
        ->grabWindow(0, place.x(), place.y(), place.width(), place.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QImage rendered(QWidget& widget) { return widget.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// The states the program gives a window, as the window's own events tell them.
class StateRecorder : public QObject {
public:
    explicit StateRecorder(QWidget& window) : window_(window) { window.installEventFilter(this); }

    QList<Qt::WindowStates> states;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &window_ && event->type() == QEvent::WindowStateChange)
            states.append(window_.windowState() & ~Qt::WindowActive);
        return false;
    }

private:
    QWidget& window_;
};

// Another client of the X server, as a window list is, that sees each size the server gives a
// window. The program's own connection folds a quick series of changes into the last one, so that
// on an idle machine the program itself may never see a size that lasted a millisecond.
class ServerSizes {
public:
    explicit ServerSizes(WId window) : connection_(xcb_connect(nullptr, nullptr))
    {
        const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, static_cast<xcb_window_t>(window), XCB_CW_EVENT_MASK, &mask);
        take();
    }
    ~ServerSizes() { xcb_disconnect(connection_); }
    ServerSizes(const ServerSizes&) = delete;
    ServerSizes& operator=(const ServerSizes&) = delete;

    bool connected() const { return xcb_connection_has_error(connection_) == 0; }

    // The sizes given since the last call, once the server has dealt with every request made so far.
    QList<QSize> take()
    {
        std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
        QList<QSize> sizes;
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            if ((event->response_type & 0x7F) == XCB_CONFIGURE_NOTIFY) {
                const auto* configure = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
                sizes.append(QSize(configure->width, configure->height));
            }
            std::free(event);
        }
        return sizes;
    }

private:
    xcb_connection_t* connection_;
};

// Waits, through a connection of its own, until the window manager and the program have dealt with
// everything asked of them so far. The window manager takes requests in the order they reach the
// server: once it has put a state on the window and taken it off again, it has dealt with all that
// was asked before. The program takes the server's events in order too: once it has seen the
// change of a property that only this connection makes, it has seen all the server told it
// before, and what that posted runs before a call queued behind it.
class Settling final : public QAbstractNativeEventFilter {
public:
    explicit Settling(const QWidget& window)
        : connection_(xcb_connect(nullptr, nullptr)),
          window_(static_cast<xcb_window_t>(window.winId())),
          state_(atom("_NET_WM_STATE")),
          skipPager_(atom("_NET_WM_STATE_SKIP_PAGER")),
          mark_(atom("_TINTWELL_TEST_MARK"))
    {
        const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(connection_, window_, XCB_CW_EVENT_MASK, &mask);
        qApp->installNativeEventFilter(this);
    }
    ~Settling() override
    {
        qApp->removeNativeEventFilter(this);
        xcb_disconnect(connection_);
    }
    Settling(const Settling&) = delete;
    Settling& operator=(const Settling&) = delete;

    // The window manager, then the program with what the window manager told it, then the window
    // manager again with what the program asked in turn.
    bool settle() { return throughWindowManager() && throughProgram() && throughWindowManager(); }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if (eventType == "xcb_generic_event_t" && (event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY) {
            const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
            if (change->window == window_ && change->atom == mark_)
                ++marksSeen_;
        }
        return false;
    }

private:
    xcb_atom_t atom(const char* name)
    {
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(connection_, xcb_intern_atom(connection_, 0, std::strlen(name), name), nullptr),
            &std::free);
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    bool throughWindowManager() { return skipsPagerAfterAsking(true) && skipsPagerAfterAsking(false); }

    // Asks the window manager to put the state on or take it off, and waits until it has.
    bool skipsPagerAfterAsking(bool skip)
    {
        xcb_client_message_event_t request{};
        request.response_type = XCB_CLIENT_MESSAGE;
        request.format = 32;
        request.window = window_;
        request.type = state_;
        request.data.data32[0] = skip ? 1 : 0;  // add or remove
        request.data.data32[1] = skipPager_;
        request.data.data32[3] = 1;  // from an application
        xcb_send_event(connection_, 0, xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&request));
        xcb_flush(connection_);
        const QDeadlineTimer deadline(10000);
        while (xcb_generic_event_t* event = nextEvent(deadline)) {
            const bool stateChanged = (event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY
                                      && reinterpret_cast<xcb_property_notify_event_t*>(event)->atom == state_;
            std::free(event);
            if (stateChanged && skipsPager() == skip)
                return true;
        }
        return false;
    }

    bool skipsPager()
    {
        const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(connection_, xcb_get_property(connection_, 0, window_, state_, XCB_ATOM_ATOM, 0, 32),
                                   nullptr),
            &std::free);
        if (!reply)
            return false;
        const auto* states = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
        const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t));
        return std::find(states, states + count, skipPager_) != states + count;
    }

    xcb_generic_event_t* nextEvent(const QDeadlineTimer& deadline)
    {
        while (!xcb_connection_has_error(connection_) && !deadline.hasExpired()) {
            if (xcb_generic_event_t* event = xcb_poll_for_event(connection_))
                return event;
            pollfd readable{xcb_get_file_descriptor(connection_), POLLIN, 0};
            ::poll(&readable, 1, int(std::min<qint64>(deadline.remainingTime(), 100)));
        }
        return nullptr;
    }

    bool throughProgram()
    {
        const std::uint32_t mark = ++marksMade_;
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window_, mark_, XCB_ATOM_CARDINAL, 32, 1, &mark);
        xcb_flush(connection_);
        if (!QTest::qWaitFor([&] { return marksSeen_ == mark; }, 10000) || !testing::runPostedWork())
            return false;
        // What the program asked in answer leaves for the server.
        xcb_flush(xcbConnection());
        return true;
    }

    xcb_connection_t* connection_;
    xcb_window_t window_;
    xcb_atom_t state_;
    xcb_atom_t skipPager_;
    xcb_atom_t mark_;
    std::uint32_t marksMade_ = 0;
    std::uint32_t marksSeen_ = 0;
};

// Another client's view of the window manager's announcements of a window's frame, which it makes in
// the window's _NET_FRAME_EXTENTS.
class AnnouncedFrames {
public:
    explicit AnnouncedFrames(WId window) : connection_(xcb_connect(nullptr, nullptr))
    {
        const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(connection_, static_cast<xcb_window_t>(window), XCB_CW_EVENT_MASK, &mask);
        // Interning waits for its reply: the server has taken the mask by then.
        frameExtents_ = internedAtom(connection_, "_NET_FRAME_EXTENTS");
    }
    ~AnnouncedFrames() { xcb_disconnect(connection_); }
    AnnouncedFrames(const AnnouncedFrames&) = delete;
    AnnouncedFrames& operator=(const AnnouncedFrames&) = delete;

    // Whether a frame has been announced since it began to listen.
    bool announced()
    {
        while (const XcbOwned<xcb_generic_event_t> event{xcb_poll_for_event(connection_)}) {
            if ((event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY) {
                const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
                announced_ = announced_ || (change->atom == frameExtents_ && change->state == XCB_PROPERTY_NEW_VALUE);
            }
        }
        return announced_;
    }

private:
    xcb_connection_t* connection_;
    xcb_atom_t frameExtents_;
    bool announced_ = false;
};

}  // namespace

// The program's windows under a real window manager on a private X display: their frames, and
// restoring them from maximised as a user does.
class tst_window_manager : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void formSizeIsTheOuterSize();
    void helpRestoredTakesItsDesignPlace();
    void minimisedHelpComesBackWithExitInView();
    void windowsOutOfTheWayComeBackWhereTheUserLeftThem();

private:
    QWidget* shown(Form form);
    QWidget* restoredHelp();

    std::unique_ptr<QtDesktopServices> services;
};

void tst_window_manager::initTestCase() { installFontSubstitutions(); }

void tst_window_manager::init()
{
    services = std::make_unique<QtDesktopServices>();
    RegisterForms(*services);
}

void tst_window_manager::cleanup()
{
    for (Form form : {Form::frmRudezavi, Form::frmAbout, Form::frmHelp})
        services->CloseForm(form);
    testing::returnToEventLoop();
    services.reset();
}

// Shows the window and waits until the window manager has framed and shown it.
QWidget* tst_window_manager::shown(Form form)
{
    services->ShowForm(form);
    QWidget* window = openWindow(form);
    if (window && QTest::qWaitForWindowExposed(window)) {
        if (QTest::qWaitFor([&] { return frameExtents(*window).has_value(); }))
            return window;
    }
    qWarning("%s did not show", qPrintable(RecordingDesktopServices::formName(form)));
    return nullptr;
}

// Shows the Help window and restores it from maximised as the user does with its title bar's button,
// the window being the active one.
QWidget* tst_window_manager::restoredHelp()
{
    QWidget* help = shown(Form::frmHelp);
    if (!help || !QTest::qWaitFor([&] { return help->isMaximized(); }))
        return nullptr;
    help->activateWindow();
    if (!QTest::qWaitFor([&] { return help->isActiveWindow(); }))
        return nullptr;
    help->showNormal();
    return help;
}

void tst_window_manager::formSizeIsTheOuterSize()
{
    QWidget* main = shown(Form::frmRudezavi);
    QVERIFY(main);
    QTRY_VERIFY(main->isMaximized());
    main->showNormal();
    // Restored, the window has its design client area and place, the top left corner of its frame.
    const testing::DesignedWindow mainDesign(u"frmRudezavi");
    QTRY_COMPARE(main->size(), twips::size(mainDesign.size().width(), mainDesign.size().height()));
    const QMargins frame = frameExtents(*main).value_or(QMargins());
    QVERIFY2(frame.top() > 0, "the window manager gave the main window no title bar");
    QTRY_COMPARE(main->frameGeometry().topLeft(), twips::point(mainDesign.place().x(), mainDesign.place().y()));
    QCOMPARE(services->FormSize(Form::frmRudezavi), twipsOf(main->size().grownBy(frame)));

    // The About window has no frame: its outer size is its design size.
    QWidget* about = shown(Form::frmAbout);
    QVERIFY(about);
    QCOMPARE(frameExtents(*about), QMargins());
    const QSize aboutSize = testing::DesignedWindow(u"frmAbout").size();
    QCOMPARE(services->FormSize(Form::frmAbout), (TwipSize{float(aboutSize.width()), float(aboutSize.height())}));
}

void tst_window_manager::helpRestoredTakesItsDesignPlace()
{
    QWidget* help = restoredHelp();
    QVERIFY(help);
    // The design's place and size are those of the outside of the window, title bar included, as
    // the window manager frames it; on its way there the window may pass through them with the
    // maximised frame, so it must still be there once the window manager and the program have
    // dealt with all of it.
    const testing::DesignedWindow helpDesign(u"frmHelp");
    const QRect design = twips::rect(helpDesign.place().x(), helpDesign.place().y(), helpDesign.size().width(),
                                     helpDesign.size().height());
    const auto outside = [&] { return serverGeometry(*help).marginsAdded(frameExtents(*help).value_or(QMargins())); };
    Settling settling(*help);
    QTRY_COMPARE(outside(), design);
    QVERIFY(settling.settle());
    QCOMPARE(outside(), design);
    QCOMPARE(help->frameGeometry(), design);
    QCOMPARE(services->FormSize(Form::frmHelp),
             (TwipSize{float(helpDesign.size().width()), float(helpDesign.size().height())}));
    QVERIFY2(frameExtents(*help).value_or(QMargins()).top() > 0,
             "the window manager gave the Help window no title bar");
}

// The Help window minimised from outside, as a window list does, and brought back with the main
// window's Help button, many times: each time it is maximised again on the screen as in the program,
// and its Exit button is painted and takes the mouse.
void tst_window_manager::minimisedHelpComesBackWithExitInView()
{
    constexpr int kCycles = 40;
    QWidget* main = shown(Form::frmRudezavi);
    QVERIFY(main);
    QWidget* help = shown(Form::frmHelp);
    QVERIFY(help);
    QTRY_VERIFY(help->isMaximized());
    QTRY_COMPARE(serverGeometry(*help), help->geometry());
    const QRect maximised = help->geometry();
    auto* exit = help->findChild<QPushButton*>(QStringLiteral("cmdExit"));
    QVERIFY(exit);
    QVERIFY(QRect(QPoint(0, 0), maximised.size()).contains(exit->geometry()));
    const QString window = QString::number(help->winId());
    QSignalSpy clicks(exit, &QPushButton::clicked);
    StateRecorder recorder(*help);
    ServerSizes serverSizes(help->winId());
    QVERIFY(serverSizes.connected());

    for (int cycle = 0; cycle < kCycles; ++cycle) {
        QVERIFY(xdotool({QStringLiteral("windowminimize"), QStringLiteral("--sync"), window}));
        QTRY_VERIFY(help->isMinimized());
        // The user clicks Help on the main window, which is active then.
        QVERIFY(xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(main->winId())}));
        recorder.states.clear();
        serverSizes.take();
        services->ShowForm(Form::frmHelp);
        QTRY_VERIFY2(help->isMaximized() && !help->isMinimized() && help->geometry() == maximised
                         && serverGeometry(*help) == maximised,
                     qPrintable(QStringLiteral("cycle %1: Help at %2 in the program, at %3 on the screen, state %4")
                                    .arg(cycle)
                                    .arg(QDebug::toString(help->geometry()), QDebug::toString(serverGeometry(*help)))
                                    .arg(help->windowState().toInt())));
        // On its way back it never stops being maximised, and never takes another size.
        for (const Qt::WindowStates state : std::as_const(recorder.states))
            QVERIFY2(
                state.testFlag(Qt::WindowMaximized),
                qPrintable(QStringLiteral("cycle %1: Help passed through state %2").arg(cycle).arg(state.toInt())));
        for (const QSize size : serverSizes.take())
            QVERIFY2(size == maximised.size(),
                     qPrintable(QStringLiteral("cycle %1: the window manager gave Help the size %2")
                                    .arg(cycle)
                                    .arg(QDebug::toString(size))));
        QTRY_VERIFY2(onScreen(*exit) == rendered(*exit),
                     qPrintable(QStringLiteral("cycle %1: Exit is not painted").arg(cycle)));
        // Pressed and let go outside it: the press reaches the button, and nothing is clicked.
        const QPoint centre = exit->mapToGlobal(exit->rect().center());
        QVERIFY(xdotool({QStringLiteral("mousemove"), QString::number(centre.x()), QString::number(centre.y()),
                         QStringLiteral("mousedown"), QStringLiteral("1")}));
        QTRY_VERIFY2(exit->isDown(), qPrintable(QStringLiteral("cycle %1: Exit does not take the mouse").arg(cycle)));
        QVERIFY(xdotool({QStringLiteral("mousemove"), QString::number(centre.x() - exit->width()),
                         QString::number(centre.y()), QStringLiteral("mouseup"), QStringLiteral("1")}));
        QTRY_VERIFY(!exit->isDown());
    }
    QCOMPARE(clicks.count(), 0);
}

// While a colour is picked the windows are out of the way; they come back as the user left them:
// the main window maximised, and the Help window the user restored and moved where they moved it.
void tst_window_manager::windowsOutOfTheWayComeBackWhereTheUserLeftThem()
{
    QWidget* main = shown(Form::frmRudezavi);
    QVERIFY(main);
    QWidget* help = restoredHelp();
    QVERIFY(help);
    QTRY_COMPARE(serverOutside(*help), twips::rect(-75, 465, 9660, 5955));
    QVERIFY(xdotool({QStringLiteral("windowmove"), QStringLiteral("--sync"), QString::number(help->winId()),
                     QStringLiteral("200"), QStringLiteral("150")}));
    QTRY_COMPARE(serverGeometry(*help).topLeft(), QPoint(200, 150));
    const QRect moved = serverOutside(*help);
    QTRY_COMPARE(help->frameGeometry(), moved);
    const QRect mainPlace = serverGeometry(*main);
    AnnouncedFrames frames(help->winId());

    {
        const WindowsOutOfTheWay outOfTheWay([](const QWidget&) { return false; });
        QVERIFY(!help->isVisible());
        QVERIFY(!main->isVisible());
    }
    QTRY_VERIFY(help->isActiveWindow());
    QTRY_COMPARE(serverOutside(*help), moved);
    QTRY_VERIFY(main->isMaximized());
    QTRY_COMPARE(serverGeometry(*main), mainPlace);
    // The window manager framed Help anew and announced its frame once more. Once the program has
    // heard of it, where it asks Help to be shows at once: where it was.
    QTRY_VERIFY(frames.announced());
    QGuiApplication::sync();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(help->frameGeometry(), moved);
}

QTEST_MAIN(tst_window_manager)
#include "tst_window_manager.moc"
