/*
 * Table-driven check of platformForSession, which turns three byte strings and an argument list
 * into the platform string to request. Each data row gives the four inputs and the expected
 * string, and the test body runs once per row with a single comparison. Nothing is read from the
 * real environment, so the result does not depend on the session the test runs in.
 */
#include "platform/session_platform.h"

#include <QTest>

using namespace tintwell;

// The platform the program asks Qt for, from what the session offers and what the user chose.
class tst_session_platform : public QObject {
    Q_OBJECT

private slots:
    void choosesThePlatformOfEachSession_data();
    void choosesThePlatformOfEachSession();
};

void tst_session_platform::choosesThePlatformOfEachSession_data()
{
    // Rows stream their values in the order of these columns, so a new column needs a value at the
    // same place in every row.
    QTest::addColumn<QByteArray>("qpaPlatform");
    QTest::addColumn<QByteArray>("waylandDisplay");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArrayList>("arguments");
    QTest::addColumn<QByteArray>("platform");

    // Qt tries the names in such a list from left to right, so xcb comes first and wayland is the
    // fallback if xcb cannot start.
    const QByteArray onX = "xcb;wayland";
    const QByteArrayList none{"Tintwell"};
    QTest::newRow("Wayland with XWayland")
        << QByteArray() << QByteArray("wayland-0") << QByteArray(":0") << none << onX;
    QTest::newRow("Wayland alone") << QByteArray() << QByteArray("wayland-0") << QByteArray() << none << QByteArray();
    QTest::newRow("X alone") << QByteArray() << QByteArray() << QByteArray(":0") << none << QByteArray();
    QTest::newRow("neither") << QByteArray() << QByteArray() << QByteArray() << none << QByteArray();
    // The user's own choice stands, whichever it is.
    QTest::newRow("QT_QPA_PLATFORM wayland")
        << QByteArray("wayland") << QByteArray("wayland-0") << QByteArray(":0") << none << QByteArray();
    QTest::newRow("QT_QPA_PLATFORM xcb") << QByteArray("xcb") << QByteArray("wayland-0") << QByteArray(":0") << none
                                         << QByteArray();
    QTest::newRow("-platform wayland") << QByteArray() << QByteArray("wayland-0") << QByteArray(":0")
                                       << QByteArrayList{"Tintwell", "-platform", "wayland"} << QByteArray();
    QTest::newRow("--platform wayland") << QByteArray() << QByteArray("wayland-0") << QByteArray(":0")
                                        << QByteArrayList{"Tintwell", "--platform", "wayland"} << QByteArray();
    // What Qt does not take for a choice is none: -platform without a name, a name without -platform,
    // and the program's own name.
    QTest::newRow("-platform at the end") << QByteArray() << QByteArray("wayland-0") << QByteArray(":0")
                                          << QByteArrayList{"Tintwell", "-platform"} << onX;
    QTest::newRow("a name alone") << QByteArray() << QByteArray("wayland-0") << QByteArray(":0")
                                  << QByteArrayList{"Tintwell", "wayland"} << onX;
    // The same two words at positions 1 and 2 would be a choice; here -platform sits at position
    // 0, where the program's name goes.
    QTest::newRow("program named -platform")
        << QByteArray() << QByteArray("wayland-0") << QByteArray(":0") << QByteArrayList{"-platform", "wayland"} << onX;
}

void tst_session_platform::choosesThePlatformOfEachSession()
{
    QFETCH(QByteArray, qpaPlatform);
    QFETCH(QByteArray, waylandDisplay);
    QFETCH(QByteArray, display);
    QFETCH(QByteArrayList, arguments);
    QFETCH(QByteArray, platform);
    // The braces fill the fields by position, and the first three share a type, so swapping two
    // would still compile.
    QCOMPARE(platformForSession({qpaPlatform, waylandDisplay, display, arguments}), platform);
}

QTEST_GUILESS_MAIN(tst_session_platform)
#include "tst_session_platform.moc"
