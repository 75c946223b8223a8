#include "open_windows.h"
#include "platform/qt_desktop_services.h"
#include "platform/twips.h"
#include "recording_desktop_services.h"
#include "ui/fonts.h"
#include "ui/forms.h"

#include <QApplication>
#include <QMargins>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <memory>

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

private:
    QWidget* shown(Form form);

    std::unique_ptr<QtDesktopServices> services;
};

void tst_window_manager::initTestCase() { InstallFontSubstitutions(); }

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

void tst_window_manager::formSizeIsTheOuterSize()
{
    QWidget* main = shown(Form::frmRudezavi);
    QVERIFY(main);
    QTRY_VERIFY(main->isMaximized());
    main->showNormal();
    // Restored, the window has its design client area and place, its frame at -60, 540.
    QTRY_COMPARE(main->size(), twips::size(9660, 6945));
    const QMargins frame = frameExtents(*main).value_or(QMargins());
    QVERIFY2(frame.top() > 0, "the window manager gave the main window no title bar");
    QTRY_COMPARE(main->frameGeometry().topLeft(), twips::point(-60, 540));
    QCOMPARE(services->FormSize(Form::frmRudezavi), twipsOf(main->size().grownBy(frame)));

    // The About window has no frame: its outer size is its design size.
    QWidget* about = shown(Form::frmAbout);
    QVERIFY(about);
    QCOMPARE(frameExtents(*about), QMargins());
    QCOMPARE(services->FormSize(Form::frmAbout), (TwipSize{5850, 6180}));
}

void tst_window_manager::helpRestoredTakesItsDesignPlace()
{
    QWidget* help = shown(Form::frmHelp);
    QVERIFY(help);
    QTRY_VERIFY(help->isMaximized());
    // As when the user restores it with its title bar's button: the window is the active one.
    help->activateWindow();
    QTRY_VERIFY(help->isActiveWindow());
    help->showNormal();
    // The design's place and size are those of the outside of the window, title bar included.
    QTRY_COMPARE(help->frameGeometry(), twips::rect(-75, 465, 9660, 5955));
    QCOMPARE(services->FormSize(Form::frmHelp), (TwipSize{9660, 5955}));
    const QMargins frame = frameExtents(*help).value_or(QMargins());
    QVERIFY2(frame.top() > 0, "the window manager gave the Help window no title bar");
    QCOMPARE(help->size().grownBy(frame), twips::size(9660, 5955));
}

QTEST_MAIN(tst_window_manager)
#include "tst_window_manager.moc"
