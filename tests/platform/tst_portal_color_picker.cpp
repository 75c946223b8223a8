/*
 * Runs the picker against a separate portal process and checks the outcome and colour it reports.
 * Both processes meet at one bus address: it goes to the fake portal as its first argument and to
 * the picker's own connection. A test that needs a portal starts it first and picks afterwards,
 * and the pick holds the test until it has a result. One process object serves all tests, so each
 * run must end before the next starts.
 */
#include "platform/portal_color_picker.h"
#include "private_bus.h"

#include <QDBusConnection>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <optional>

using tintwell::PortalColorPicker;
using tintwell::ScreenPick;
using tintwell::testing::endWithParent;
using tintwell::testing::PrivateSessionBus;
using Outcome = tintwell::ScreenPick::Outcome;

// The portal's colour picker against a fake portal (fake_portal) on a session bus of the test's
// own, which starts nothing on demand.
class tst_portal_color_picker : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void answers_data();
    void answers();
    void noPortalOnTheBus();
    void noBus();
    void portalLeavesWithoutAnswering();

private:
    // Starts the fake portal with its answer and waits until it owns the portal's name.
    bool startPortal(const QStringList& answer);
    ScreenPick pick();

    QTemporaryDir folder_;
    std::optional<PrivateSessionBus> bus_;
    QString address_;
    QProcess portal_;
    // Set by the watchdog in pick() and checked in cleanup(), because pick() returns a value and
    // so cannot use QVERIFY itself.
    bool timedOut_ = false;
};

void tst_portal_color_picker::initTestCase()
{
    QVERIFY(folder_.isValid());
    bus_.emplace(folder_.path());
    address_ = bus_->address();
    QVERIFY(address_.startsWith(QLatin1String("unix:path=")));
}

void tst_portal_color_picker::cleanupTestCase() { bus_.reset(); }

void tst_portal_color_picker::cleanup()
{
    // Does nothing when the test started no portal. The check comes last because a failing QVERIFY
    // returns at once, which would leave the process running for the next row.
    portal_.kill();
    portal_.waitForFinished();
    QVERIFY(!timedOut_);
}

bool tst_portal_color_picker::startPortal(const QStringList& answer)
{
    portal_.setChildProcessModifier(endWithParent);
    portal_.start(QStringLiteral(FAKE_PORTAL), QStringList{address_} + answer);
    // The wait also ends when the process exits, so a portal that fails early is noticed at once,
    // not after ten seconds; its missing "ready" line then gives false.
    return portal_.waitForStarted()
           && QTest::qWaitFor([this] { return portal_.canReadLine() || portal_.state() != QProcess::Running; }, 10000)
           && portal_.readLine().trimmed() == "ready";
}

ScreenPick tst_portal_color_picker::pick()
{
    // A pick that would never end ends the portal, and the test fails.
    timedOut_ = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, this, [this] {
        timedOut_ = true;
        portal_.kill();
    });
    watchdog.start(20000);
    // Qt hands back an existing connection of the same name, so the name is released after the
    // pick and each pick connects afresh.
    QDBusConnection bus = QDBusConnection::connectToBus(address_, QStringLiteral("picker"));
    const ScreenPick result = PortalColorPicker(bus).pick();
    QDBusConnection::disconnectFromBus(QStringLiteral("picker"));
    return result;
}

void tst_portal_color_picker::answers_data()
{
    QTest::addColumn<QStringList>("answer");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QColor>("color");

    const QStringList orange{QStringLiteral("1.0"), QStringLiteral("0.5"), QStringLiteral("0.0")};
    // The middle channel lies halfway between two steps: 0.5 * 255 = 127.5, expected as 128
    // (0x80).
    const QColor picked(0xFF, 0x80, 0x00);
    QTest::newRow("picked") << QStringList{QStringLiteral("picked")} + orange << Outcome::Picked << picked;
    // Subscribed before asking, the answer is not lost.
    QTest::newRow("answered before the call returns")
        << QStringList{QStringLiteral("at-once")} + orange << Outcome::Picked << picked;
    QTest::newRow("request path of the portal's own")
        << QStringList{QStringLiteral("own-handle")} + orange << Outcome::Picked << picked;
    // Each channel to the nearest of 256 steps; beyond 0 to 1, the nearest end.
    QTest::newRow("channels rounded") << QStringList{QStringLiteral("picked"), QString::number(51.0 / 255 + 0.0019),
                                                     QString::number(254.5 / 255 + 0.0001), QString::number(0.4 / 255)}
                                      << Outcome::Picked << QColor(51, 255, 0);
    // 1.5 becomes 255 and -0.25 becomes 0, while 0.2 is in range and gives 0.2 * 255 = 51.
    QTest::newRow("channels beyond the range")
        << QStringList{QStringLiteral("picked"), QStringLiteral("1.5"), QStringLiteral("-0.25"), QStringLiteral("0.2")}
        << Outcome::Picked << QColor(255, 0, 51);
    // From here on no colour is expected: QColor() is invalid, so answers() also fails if a colour
    // comes with these outcomes.
    QTest::newRow("picked without a colour")
        << QStringList{QStringLiteral("no-colour")} << Outcome::Unavailable << QColor();
    QTest::newRow("cancelled") << QStringList{QStringLiteral("cancelled")} << Outcome::Cancelled << QColor();
    QTest::newRow("ended otherwise") << QStringList{QStringLiteral("ended")} << Outcome::Unavailable << QColor();
    QTest::newRow("call refused") << QStringList{QStringLiteral("refused")} << Outcome::Unavailable << QColor();
}

void tst_portal_color_picker::answers()
{
    QFETCH(QStringList, answer);
    QFETCH(Outcome, outcome);
    QFETCH(QColor, color);
    QVERIFY(startPortal(answer));
    const ScreenPick result = pick();
    QCOMPARE(result.outcome, outcome);
    QCOMPARE(result.color, color);
}

void tst_portal_color_picker::noPortalOnTheBus() { QCOMPARE(pick().outcome, Outcome::Unavailable); }

void tst_portal_color_picker::noBus()
{
    QDBusConnection nowhere = QDBusConnection::connectToBus(
        QStringLiteral("unix:path=") + folder_.filePath(QStringLiteral("no-such-bus")), QStringLiteral("nowhere"));
    // Makes sure the pick below meets a dead connection, not a bus without a portal as in
    // noPortalOnTheBus().
    QVERIFY(!nowhere.isConnected());
    QCOMPARE(PortalColorPicker(nowhere).pick().outcome, Outcome::Unavailable);
    QDBusConnection::disconnectFromBus(QStringLiteral("nowhere"));
}

void tst_portal_color_picker::portalLeavesWithoutAnswering()
{
    QVERIFY(startPortal({QStringLiteral("silent")}));
    // It leaves once it has the request, while the pick waits for its answer.
    const QObject whilePicking;
    // startPortal() has already read "ready", so the next full line is the one awaited. The local
    // context object ends the connection when the test returns.
    connect(&portal_, &QProcess::readyReadStandardOutput, &whilePicking, [this] {
        if (portal_.canReadLine() && portal_.readLine().trimmed() == "asked")
            portal_.terminate();
    });
    QCOMPARE(pick().outcome, Outcome::Unavailable);
}

QTEST_GUILESS_MAIN(tst_portal_color_picker)
#include "tst_portal_color_picker.moc"
