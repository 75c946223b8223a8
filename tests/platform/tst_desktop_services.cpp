/*
 * Checks the desktop services against a live QApplication: the clipboard, drops, text prompts,
 * screen colour picking, window measures and the life of windows. Clipboard tests put an offer on
 * the process-wide clipboard, wait for the asynchronous read and compare its outcome. Window tests
 * register counting probe windows, drive them by ShowForm and CloseForm, and find them through
 * Qt's list of top-level widgets. That list and the clipboard are shared by all the tests, so a
 * window left open by one would be seen by the next. The test of the program's end runs a real
 * event loop.
 */
#include "act_when_ready.h"
#include "clipboard_reads.h"
#include "logged_messages.h"
#include "platform/qt_desktop_services.h"
#include "platform/twips.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDropEvent>
#include <QInputDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using tintwell::ClipboardPicture;
using tintwell::ClipboardText;
using tintwell::Form;
using tintwell::FormWindow;
using tintwell::QtDesktopServices;
using tintwell::testing::awaitedPicture;
using tintwell::testing::awaitedText;

namespace {

// Puts data in one format on the clipboard; an offer of nothing where the format is empty.
void offerOnClipboard(const QString& format, const QByteArray& data)
{
    auto* offered = new QMimeData;
    // With no format set the offer still replaces the clipboard's content, but lists no formats;
    // the rows "nothing at all" and "empty" depend on this.
    if (!format.isEmpty())
        offered->setData(format, data);
    // The clipboard takes ownership of the offer, so it is neither deleted here nor used
    // afterwards.
    QGuiApplication::clipboard()->setMimeData(offered);
}

// A window that counts how often it is built and loaded, and can close itself from its Load.
class ProbeWindow final : public FormWindow {
public:
    // The build count is only needed during construction, while the load count is kept by
    // reference because Load runs later. Both belong to the caller and must outlive the window.
    ProbeWindow(tintwell::DesktopServices& services, int& built, int& loaded, bool closeSelfInLoad = false)
        : services_(services),
          loaded_(loaded),
          closeSelfInLoad_(closeSelfInLoad)
    {
        ++built;
        // QWidget::resize wants pixels, so the measure in twips is converted first; at 15 twips a
        // pixel, 4260 by 4275 is 284 by 285.
        resize(tintwell::twips::size(4260, 4275));
    }
    void Load() override
    {
        // Counted before the window may close itself, so a Load that ends in CloseForm is still
        // counted.
        ++loaded_;
        // CloseForm is entered here while the ShowForm that led to this Load is still on the
        // stack. The form named is frmAbout whatever form the probe was registered for, so the
        // flag only makes sense with that one.
        if (closeSelfInLoad_)
            services_.CloseForm(Form::frmAbout);
    }

private:
    tintwell::DesktopServices& services_;
    int& loaded_;
    bool closeSelfInLoad_;
};

// The real services with probe windows registered, counting builds and loads across all of them.
struct ProbedServices {
    void registerProbe(Form form, bool closeSelfInLoad = false)
    {
        // The factory keeps this pointer and hands out references to the counters, so a
        // ProbedServices must stay where it is once a probe is registered. Registering builds
        // nothing by itself; the counters move when a form is shown.
        services.registerForm(form, [this, closeSelfInLoad](tintwell::DesktopServices& s) {
            return std::make_unique<ProbeWindow>(s, built, loaded, closeSelfInLoad);
        });
    }

    QtDesktopServices services;
    int built = 0;
    int loaded = 0;
};

// Whether the program has asked its event loop to end, which QCoreApplication::quit does with a
// Quit event to the application.
class QuitWatch final : public QObject {
public:
    // A filter on the application object sees the events of every object in its thread, not just
    // its own. Qt drops the filter when this object is destroyed.
    QuitWatch() { qApp->installEventFilter(this); }

    // Once set it stays set, so a test makes a new watch for the stretch it wants to observe.
    bool asked = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Since events of all objects pass here, the receiver is compared too.
        if (watched == qApp && event->type() == QEvent::Quit)
            asked = true;
        // The event is passed on, so that a quit request is noted and still ends the loop.
        return false;
    }
};

}  // namespace

// Qt Test runs the private slots in the order declared and calls a slot once for each row of the
// slot with the same name and "_data" behind it.
class tst_desktop_services : public QObject {
    Q_OBJECT

private slots:
    void copyLeavesPlainTextAlone();
    void clipboardPictureInAnyImageFormat();
    void clipboardWithoutPictureGivesNullImage();
    void droppedImportIsLoggedWhenAsked_data();
    void droppedImportIsLoggedWhenAsked();
    void clipboardText_data();
    void clipboardText();
    void aDropsTextIsHeldToTheClipboardsLength();
    void editTextOffersTheTextSelectedInTheAskingWindowsFont();
    void pickingFromTheScreenIsUnavailableWithoutADesktop();
    void screenAndWindowsMeasureInTwips();
    void showBuildsOnceAndOnlyRaisesAnOpenWindow();
    void closeDefersDestructionAndReopenBuildsAfresh();
    void windowClosedByTheDesktopClosesAsCloseFormDoes();
    void loadMayCloseItsOwnWindow();
    void programEndsWhenTheLastWindowCloses();
};

void tst_desktop_services::copyLeavesPlainTextAlone()
{
    QtDesktopServices services;
    auto* offered = new QMimeData;
    // Rich text and a picture go first, so that a format surviving the clear or the copy would
    // show up below.
    offered->setHtml(QStringLiteral("<b>old</b>"));
    offered->setImageData(QImage(4, 4, QImage::Format_RGB32));
    QGuiApplication::clipboard()->setMimeData(offered);

    services.ClearClipboard();
    const QMimeData* cleared = QGuiApplication::clipboard()->mimeData();
    // A cleared clipboard may give no data object at all or one without formats; either counts as
    // empty.
    QVERIFY(!cleared || cleared->formats().isEmpty());
    // The quotes and the run of blanks before the bracket would reveal any tidying of the text.
    const QString tag = QStringLiteral("<BG BACKGROUND=\"#0F0000\"    >");
    services.SetClipboardText(tag);
    const QMimeData* held = QGuiApplication::clipboard()->mimeData();
    QCOMPARE(held->text(), tag);
    QVERIFY(!held->hasHtml());
    QVERIFY(!held->hasImage());
    // The whole list is compared, so a further format offered beside the plain text fails too.
    QCOMPARE(held->formats(), QStringList{QStringLiteral("text/plain")});
}

void tst_desktop_services::clipboardPictureInAnyImageFormat()
{
    QtDesktopServices services;
    QImage picture(40, 30, QImage::Format_ARGB32);
    picture.fill(QColor(10, 200, 30));
    // JPEG changes colours slightly, so just the size and the number of pixels are compared, which
    // hold for all three formats.
    for (const QByteArray format : {"png", "bmp", "jpeg"}) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(picture.save(&buffer, format.constData()));
        offerOnClipboard(QStringLiteral("image/") + QString::fromLatin1(format), bytes);

        // Asking for the picture's own size means that the shown image must come back at 40 by 30,
        // with 1200 pixels counted.
        const std::optional<ClipboardPicture> taken = awaitedPicture(services, picture.size());
        QVERIFY(taken);
        QVERIFY2(taken->outcome == ClipboardPicture::Outcome::Read, format.constData());
        QCOMPARE(taken->shown.size(), picture.size());
        QCOMPARE(taken->pixels.total(), quint64(40 * 30));
    }
}

void tst_desktop_services::clipboardWithoutPictureGivesNullImage()
{
    QtDesktopServices services;
    // False also when no answer arrives in time, so a read that hangs is not mistaken for a
    // clipboard without a picture.
    const auto none = [&services] {
        const std::optional<ClipboardPicture> taken = awaitedPicture(services, {20, 20});
        return taken && taken->outcome == ClipboardPicture::Outcome::NoPicture && taken->shown.isNull();
    };
    QGuiApplication::clipboard()->clear();
    QVERIFY(none());
    QGuiApplication::clipboard()->setText(QStringLiteral("only text"));
    QVERIFY(none());
    // The length is given because the bytes are binary: 8 of PNG signature and 10 of text. The
    // format is listed as a picture, yet nothing decodes, which must count as no picture.
    offerOnClipboard(QStringLiteral("image/png"), QByteArray("\x89PNG\r\n\x1a\n truncated", 18));
    QVERIFY(none());
}

void tst_desktop_services::droppedImportIsLoggedWhenAsked_data()
{
    QTest::addColumn<QString>("rules");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("imported");
    // What the category's messages say, in parts; no message at all where this is empty.
    QTest::addColumn<QStringList>("told");
    const QString clipboardRule = QStringLiteral("tintwell.clipboard.info=true");
    const QString png = QStringLiteral("image/png");
    // The length of 18 turns up again in the message expected below.
    const QByteArray truncated("\x89PNG\r\n\x1a\n truncated", 18);
    QByteArray picture;
    QBuffer buffer(&picture);
    buffer.open(QIODevice::WriteOnly);
    QImage(3, 2, QImage::Format_RGB32).save(&buffer, "png");

    // A dropped import says nothing unless its logging category was enabled.
    QTest::newRow("silent without a rule") << QString() << png << truncated << false << QStringList();
    QTest::newRow("silent under the other category's rule")
        << QStringLiteral("tintwell.print.info=true") << png << truncated << false << QStringList();
    // Two messages are expected: one for the format that failed to decode, one for the import as a
    // whole.
    QTest::newRow("picture that does not decode")
        << clipboardRule << png << truncated << false
        << QStringList{QStringLiteral("no picture decodes from 18 bytes of \"image/png\""),
                       QStringLiteral("Import dropped: the clipboard holds no picture that decodes; it offers "
                                      "image/png")};
    // The wildcard enables the clipboard's category along with its siblings. Text is never tried
    // as a picture, so only the summary is looked for.
    QTest::newRow("text alone, every category enabled")
        << QStringLiteral("tintwell.*=true") << QStringLiteral("text/plain") << QByteArray("only text") << false
        << QStringList{QStringLiteral("it offers text/plain")};
    QTest::newRow("nothing at all") << clipboardRule << QString() << QByteArray() << false
                                    << QStringList{QStringLiteral("it offers nothing")};
    // The rule is on, so silence here comes from the success and not from a disabled category.
    QTest::newRow("picture imported: nothing to tell") << clipboardRule << png << picture << true << QStringList();
}

void tst_desktop_services::droppedImportIsLoggedWhenAsked()
{
    QFETCH(QString, rules);
    QFETCH(QString, format);
    QFETCH(QByteArray, data);
    QFETCH(bool, imported);
    QFETCH(QStringList, told);
    QtDesktopServices services;
    offerOnClipboard(format, data);

    // Installed before the read starts, since messages logged earlier would be missed; its
    // destructor puts the former handler back and clears the rules.
    const LoggedMessages logged(rules);
    const std::optional<ClipboardPicture> taken = awaitedPicture(services, {20, 20});
    QVERIFY(taken);
    QCOMPARE(taken->outcome == ClipboardPicture::Outcome::Read, imported);
    const QString messages = logged.of("tintwell.clipboard").join(u'\n');
    // Compares emptiness both ways: a row that expects silence fails on any message, and a row
    // that expects one fails on silence, which the loop below could not notice for an empty list.
    QCOMPARE(messages.isEmpty(), told.isEmpty());
    for (const QString& part : told)
        QVERIFY2(messages.contains(part), qPrintable(messages));
}

void tst_desktop_services::clipboardText_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("text");
    QTest::addColumn<ClipboardText::Outcome>("outcome");
    const auto read = ClipboardText::Outcome::Read;
    const QString colour = QStringLiteral("  #3366CC; /* a colour */\n");
    QTest::newRow("plain text, blanks and line breaks kept")
        << QStringLiteral("text/plain") << colour.toUtf8() << colour << read;
    QTest::newRow("not ASCII") << QStringLiteral("text/plain;charset=utf-8") << QStringLiteral("grün ✓").toUtf8()
                               << QStringLiteral("grün ✓") << read;
    // Rich text is not converted: the read succeeds with an empty text, just as it does for a
    // picture or an empty clipboard.
    QTest::newRow("rich text only") << QStringLiteral("text/html") << QByteArray("<b>#FF0000</b>") << QString() << read;
    QTest::newRow("picture only") << QStringLiteral("image/png") << QByteArray("\x89PNG\r\n\x1a\n", 8) << QString()
                                  << read;
    QTest::newRow("empty") << QString() << QByteArray() << QString() << read;
    // The limit counts the bytes of UTF-8, not the characters: "ü" takes two.
    const qsizetype longest = tintwell::kLongestClipboardText;
    // The blanks fill all but two bytes and "ü" fills those, so the text has exactly the longest
    // size in bytes but one character fewer.
    const QString fitting = QString(longest - 2, u' ') + QStringLiteral("ü");
    QTest::newRow("longest text read") << QStringLiteral("text/plain") << fitting.toUtf8() << fitting << read;
    // One more blank makes it a byte too long, while its characters now number exactly the limit;
    // a check that counted characters would let it through.
    QTest::newRow("one byte too long") << QStringLiteral("text/plain") << (fitting + u' ').toUtf8() << QString()
                                       << ClipboardText::Outcome::TooLong;
}

void tst_desktop_services::clipboardText()
{
    QFETCH(QString, format);
    QFETCH(QByteArray, data);
    QFETCH(QString, text);
    QFETCH(ClipboardText::Outcome, outcome);
    QtDesktopServices services;
    offerOnClipboard(format, data);
    const std::optional<ClipboardText> read = awaitedText(services);
    QVERIFY(read);
    QCOMPARE(read->outcome, outcome);
    // The text arrives as UTF-8 bytes and is decoded for the comparison; for the row that is too
    // long it must be empty.
    QCOMPARE(QString::fromUtf8(read->text), text);
}

void tst_desktop_services::aDropsTextIsHeldToTheClipboardsLength()
{
    QtDesktopServices services;
    QMimeData data;
    // Gives the outcome together with the text the callback received. That text stays empty if the
    // callback is not run, which is how a refused drop is told from one taken.
    const auto take = [&](const QString& text, tintwell::DropKind kind) {
        data.setText(text);
        // The event only points at the data, which stays owned by the test and is filled anew for
        // each drop.
        QDropEvent drop(QPointF(1, 1), Qt::CopyAction, &data, Qt::LeftButton, {});
        QString used;
        const tintwell::DropRead read =
            services.TakeDrop(drop, kind, [&used](const QMimeData& taken) { used = taken.text(); });
        return std::pair(read, used);
    };
    // At the clipboard's length a page's code is taken; a byte more, it is not read.
    const QString longest(tintwell::kLongestClipboardText, QLatin1Char(' '));
    QCOMPARE(take(longest, tintwell::DropKind::Text), std::pair(tintwell::DropRead::Taken, longest));
    QCOMPARE(take(longest + QLatin1Char(' '), tintwell::DropKind::Text),
             std::pair(tintwell::DropRead::TextTooLong, QString()));
    // A picture's drop reads no text.
    QCOMPARE(take(longest + QLatin1Char(' '), tintwell::DropKind::Picture).first, tintwell::DropRead::Taken);
}

void tst_desktop_services::editTextOffersTheTextSelectedInTheAskingWindowsFont()
{
    QtDesktopServices services;
    QWidget asking;
    // Family, size and weight are all set, so that each can be checked in the prompt separately.
    QFont font(QStringLiteral("Liberation Serif"), 15);
    font.setBold(true);
    asking.setFont(font);
    asking.show();
    // EditText is given no window, so the asking one has to be active before the call.
    QVERIFY(QTest::qWaitForWindowActive(&asking));

    // The prompt is gone by the time EditText returns, so what it showed is copied here while it
    // is open.
    struct Seen {
        QString title, label, selected;
        QFont font;
    } seen;
    // What the user sees once the prompt is up, and what they do there.
    const auto whenPromptOpens = [&seen](QTimer& poll, std::function<void(QLineEdit&)> act) {
        // The prompt blocks its caller until it is answered, so the polling has to be set going
        // before EditText or AskText is called.
        tintwell::testing::actWhenReady(
            poll,
            [] {
                // There may be no modal widget yet, or one of another kind; the cast then gives
                // null and the polling goes on.
                auto* prompt = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
                return prompt && prompt->isVisible();
            },
            [&seen, act = std::move(act)] {
                auto* prompt = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
                auto* entry = prompt->findChild<QLineEdit*>();
                // Recorded before acting, because the first key typed replaces the selection.
                seen = {prompt->windowTitle(), prompt->labelText(), entry->selectedText(), entry->font()};
                act(*entry);
            });
    };

    QTimer typing;
    // No key clears the field first: "navy" comes back alone only because the whole old text was
    // selected.
    whenPromptOpens(typing, [](QLineEdit& entry) {
        QTest::keyClicks(&entry, QStringLiteral("navy"));
        QTest::keyClick(&entry, Qt::Key_Return);
    });
    QCOMPARE(services.EditText(QStringLiteral("Enter the colour:"), QStringLiteral("Enter Colour"),
                               QStringLiteral("#1E90FF")),
             std::optional<QString>(QStringLiteral("navy")));
    QCOMPARE(seen.title, QStringLiteral("Enter Colour"));
    QCOMPARE(seen.label, QStringLiteral("Enter the colour:"));
    QCOMPARE(seen.selected, QStringLiteral("#1E90FF"));
    QCOMPARE(seen.font.family(), font.family());
    QCOMPARE(seen.font.pointSizeF(), font.pointSizeF());
    QVERIFY(seen.font.bold());

    QTimer cancelling;
    // Cancelling gives no value at all, which a caller can tell from an empty text that was
    // confirmed.
    whenPromptOpens(cancelling, [](QLineEdit& entry) { QTest::keyClick(&entry, Qt::Key_Escape); });
    QCOMPARE(services.EditText(QStringLiteral("Enter the colour:"), QStringLiteral("Enter Colour"),
                               QStringLiteral("#1E90FF")),
             std::nullopt);

    // The graphic name's prompt keeps the desktop's font, and an empty field.
    QTimer asked;
    // The bold serif window is still there, so this prompt would show its font if AskText used it
    // as EditText does.
    whenPromptOpens(asked, [](QLineEdit& entry) { QTest::keyClick(&entry, Qt::Key_Return); });
    QCOMPARE(services.AskText(QStringLiteral("Enter graphic file name(.gif or jpeg):"),
                              QStringLiteral("Graphic file name.")),
             QString());
    QVERIFY(seen.font.family() != font.family());
    QCOMPARE(seen.selected, QString());
}

void tst_desktop_services::pickingFromTheScreenIsUnavailableWithoutADesktop()
{
    // The offscreen platform has neither a screen to read nor a portal.
    QtDesktopServices services;
    const tintwell::ScreenPick pick = services.PickScreenColor();
    QCOMPARE(pick.outcome, tintwell::ScreenPick::Outcome::Unavailable);
    QVERIFY(!pick.color.isValid());
    // The failed attempt must leave no helper window behind.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void tst_desktop_services::screenAndWindowsMeasureInTwips()
{
    ProbedServices probed;
    probed.registerProbe(Form::Splash);
    QtDesktopServices& services = probed.services;
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    // A pixel is 15 twips, as at 96 dots to the inch with 1440 twips to the inch; a screen 800
    // pixels wide measures 12000.
    QCOMPARE(services.ScreenSize(), (tintwell::TwipSize{float(screen.width() * 15), float(screen.height() * 15)}));
    // A form that is registered but not shown has no window to measure and gives the default size.
    QCOMPARE(services.FormSize(Form::Splash), tintwell::TwipSize{});

    services.ShowForm(Form::Splash);
    // Taking the first widget relies on the splash form being the sole top-level one.
    const QWidget* window = QApplication::topLevelWidgets().constFirst();
    QCOMPARE(services.FormSize(Form::Splash).width, float(window->frameGeometry().width() * 15));
    // 1500 / 15 is 100 and -45 / 15 is -3, so positions left of or above the screen's edge are
    // kept. Position and size both refer to the frame, not to the area inside it.
    services.MoveForm(Form::Splash, 1500, -45);
    QCOMPARE(window->frameGeometry().topLeft(), QPoint(100, -3));
    services.CloseForm(Form::Splash);
}

void tst_desktop_services::showBuildsOnceAndOnlyRaisesAnOpenWindow()
{
    ProbedServices probed;
    probed.registerProbe(Form::frmHelp);
    QtDesktopServices& services = probed.services;
    services.ShowForm(Form::frmHelp);
    services.ShowForm(Form::frmHelp);
    QCOMPARE(probed.built, 1);
    QCOMPARE(probed.loaded, 1);
    // Only visible windows are counted, since a closed one can stay in Qt's list until it is
    // destroyed.
    int visible = 0;
    for (const QWidget* widget : QApplication::topLevelWidgets())
        visible += widget->isVisible() ? 1 : 0;
    QCOMPARE(visible, 1);
    services.CloseForm(Form::frmHelp);
}

void tst_desktop_services::closeDefersDestructionAndReopenBuildsAfresh()
{
    ProbedServices probed;
    probed.registerProbe(Form::frmAbout);
    QtDesktopServices& services = probed.services;
    services.ShowForm(Form::frmAbout);
    // A QPointer turns null when its widget is destroyed, so the checks below can ask about it
    // without touching freed memory.
    QPointer<QWidget> first = QApplication::topLevelWidgets().constFirst();
    services.CloseForm(Form::frmAbout);
    // Still alive for the handler that closed it, hidden, and gone once the event loop runs.
    QVERIFY(first);
    QVERIFY(!first->isVisible());
    // Runs the event loop while it waits, which is what lets the deferred destruction happen.
    QTRY_VERIFY(!first);

    services.ShowForm(Form::frmAbout);
    QCOMPARE(probed.built, 2);
    QCOMPARE(probed.loaded, 2);
    services.CloseForm(Form::frmAbout);
    // Closing a form that is already closed must do nothing.
    services.CloseForm(Form::frmAbout);
}

void tst_desktop_services::windowClosedByTheDesktopClosesAsCloseFormDoes()
{
    ProbedServices probed;
    probed.registerProbe(Form::frmRudezavi);
    QtDesktopServices& services = probed.services;
    services.ShowForm(Form::frmRudezavi);
    QPointer<QWidget> window = QApplication::topLevelWidgets().constFirst();
    // Goes through the widget's own close, as a click on the frame's button would, so the services
    // learn of it only from the window.
    QVERIFY(window->close());
    QTRY_VERIFY(!window);
    // If the services still held the closed window, this would raise it or use a dead one, and the
    // build count would stay at 1.
    services.ShowForm(Form::frmRudezavi);
    QCOMPARE(probed.built, 2);
    services.CloseForm(Form::frmRudezavi);
}

void tst_desktop_services::loadMayCloseItsOwnWindow()
{
    ProbedServices probed;
    probed.registerProbe(Form::frmAbout, true);
    QtDesktopServices& services = probed.services;
    // The window closes itself inside this call, so ShowForm has to return normally although the
    // form it was opening is closed already.
    services.ShowForm(Form::frmAbout);
    QCOMPARE(probed.loaded, 1);
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
}

void tst_desktop_services::programEndsWhenTheLastWindowCloses()
{
    ProbedServices probed;
    probed.registerProbe(Form::frmRudezavi);
    probed.registerProbe(Form::frmAbout);
    QtDesktopServices& services = probed.services;
    services.ShowForm(Form::frmRudezavi);
    services.ShowForm(Form::frmAbout);
    // Earlier closes may have left an end request queued; with no loop running it does nothing.
    QCoreApplication::processEvents();

    // Closing the main window leaves the program running while About is open: what the close
    // posted, an end of the program among it, runs before a call queued behind it.
    QuitWatch quit;
    // The first two flags start false and the third true, so the test fails if the queued steps
    // never run or if the timeout has to end the loop.
    bool runningWithAboutOpen = false;
    bool aboutClosed = false;
    bool endedByClose = true;
    // A timer of zero fires only once the loop below is running, so both closes happen inside it,
    // as they would in the program.
    QTimer::singleShot(0, [&] {
        services.CloseForm(Form::frmRudezavi);
        QMetaObject::invokeMethod(
            qApp,
            [&] {
                // Read before About is closed, since that close is expected to ask for the end.
                runningWithAboutOpen = !quit.asked;
                aboutClosed = true;
                services.CloseForm(Form::frmAbout);
            },
            Qt::QueuedConnection);
    });
    // Ends the loop after five seconds should closing the last window not do so, turning a hang
    // into a failed check.
    QTimer::singleShot(5000, [&] {
        endedByClose = false;
        QCoreApplication::quit();
    });
    QCoreApplication::exec();
    QVERIFY(runningWithAboutOpen);
    QVERIFY(aboutClosed);
    QVERIFY(endedByClose);
}

// Supplies main with a QApplication, which the widgets need. The moc output is included below
// because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(tst_desktop_services)
#include "tst_desktop_services.moc"
