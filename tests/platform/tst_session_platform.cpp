/*
 * Feeds table rows to the functions that choose a platform, list the displays to try, word the
 * failure message and ask the session bus, and compares their answers. The first three take all
 * their input from the row, so those tests need no fixture. The bus test needs real sockets:
 * initTestCase sets up a private bus and small servers in a temporary folder, and they stay up for
 * the whole run. Since their addresses are known only at run time, the bus rows hold placeholder
 * words, which the test body replaces just before it asks.
 */
#include "platform/session_platform.h"
#include "private_bus.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <list>
#include <optional>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

using namespace tintwell;
using namespace std::chrono_literals;

// The test tables store column values by their Qt meta-type, so both types are declared before
// addColumn and QFETCH use them, and at global scope because the macro specialises a Qt template.
Q_DECLARE_METATYPE(tintwell::BusAnswer)
Q_DECLARE_METATYPE(QList<tintwell::SessionDisplay>)

namespace {

// A server on a Unix socket, at a path or an abstract name (which begins with a zero byte), that
// takes every connection and then never answers, or hangs up once the client has said something.
class UnixServer {
public:
    enum class Manner { Silent, HangingUp };

    // A failed bind or listen does not throw. It leaves listening_ false, and initTestCase checks
    // that for each server it adds.
    UnixServer(const QByteArray& name, Manner manner) : listener_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The copy is bounded by the fixed array and takes a given number of bytes rather than
        // stopping at a zero, since an abstract name starts with one.
        std::memcpy(address.sun_path, name.constData(), std::min(size_t(name.size()), sizeof address.sun_path - 1));
        // The length ends with the last byte of the name. In an abstract name every byte counted
        // is part of the name, so passing the whole structure's size would bind a name padded with
        // zeros, which a client asking for the short one would not find.
        const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + size_t(name.size()));
        listening_ =
            ::bind(listener_, reinterpret_cast<const sockaddr*>(&address), length) == 0 && ::listen(listener_, 16) == 0;
        // Silent: the connections wait in the backlog, taken by the system and never read.
        if (manner == Manner::HangingUp) {
            // The thread gets its own copy of the descriptor and serves one client at a time. Its
            // loop ends when accept returns a negative value, which the shutdown in the destructor
            // brings about.
            answering_ = std::thread([listener = listener_] {
                for (int client; (client = ::accept(listener, nullptr, nullptr)) >= 0;) {
                    char said[64];
                    // Waits for the client's first bytes before closing, so that the client sees
                    // its connection accepted and then lost after the greeting, not refused at the
                    // start. What was said does not matter.
                    static_cast<void>(::recv(client, said, sizeof said, 0));
                    ::close(client);
                }
            });
        }
    }
    ~UnixServer()
    {
        // Ends the accepting.
        ::shutdown(listener_, SHUT_RDWR);
        // Only a server that hangs up has a thread. It is joined before the descriptor is closed,
        // so that accept cannot run on a number the system has meanwhile given to something else.
        if (answering_.joinable())
            answering_.join();
        ::close(listener_);
    }
    // The object owns a descriptor and perhaps a thread, and a copy would close the same
    // descriptor twice. As there is no move either, the servers live in a std::list, which builds
    // them in place and never relocates them.
    UnixServer(const UnixServer&) = delete;
    UnixServer& operator=(const UnixServer&) = delete;
    bool listening() const { return listening_; }

private:
    int listener_;
    bool listening_ = false;
    std::thread answering_;
};

// How long the tests give a bus to answer.
constexpr auto kDeadline = 300ms;

}  // namespace

// The platform the program asks Qt for, from what the session offers and what the user chose; and
// how the session bus is asked, with a deadline, before the program joins it.
class tst_session_platform : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void choosesThePlatformOfEachSession_data();
    void choosesThePlatformOfEachSession();
    void triesTheDisplaysOfEachSession_data();
    void triesTheDisplaysOfEachSession();
    void saysWhichDisplayDidNotOpen_data();
    void saysWhichDisplayDidNotOpen();
    void asksTheBusWithADeadline_data();
    void asksTheBusWithADeadline();

private:
    // Declared first and so destroyed last: the bus and the servers are gone before the folder
    // holding their sockets is removed.
    QTemporaryDir folder_;
    // Optional because the bus needs the folder's path, which initTestCase checks before it starts
    // the bus.
    std::optional<testing::PrivateSessionBus> bus_;
    // Sockets that take connections and never answer: a path, a path with blanks, an abstract name;
    // and one that hangs up.
    std::list<UnixServer> servers_;
    // Kept without the leading zero byte, as a bus address writes it after "abstract=". The zero
    // is added only for binding.
    QByteArray abstractName_;
};

void tst_session_platform::initTestCase()
{
    // A failed check in initTestCase makes Qt Test skip the test functions, so they can rely on
    // the bus and all four servers being there.
    QVERIFY(folder_.isValid());
    bus_.emplace(folder_.path());
    QVERIFY(!bus_->address().isEmpty());
    // The blank and the percent sign are both characters a bus address has to escape, which the
    // row with the escaped path relies on.
    QVERIFY(QDir(folder_.path()).mkdir(QStringLiteral("a b%")));
    // Abstract names lie outside the file system, so the temporary folder does not keep them
    // apart. The process number does, when two runs overlap.
    abstractName_ = "tintwell-silent-" + QByteArray::number(QCoreApplication::applicationPid());
    const QByteArray folder = folder_.path().toLocal8Bit();
    using Manner = UnixServer::Manner;
    for (const auto& [name, manner] :
         {std::pair(folder + "/silent", Manner::Silent), std::pair(folder + "/a b%/silent", Manner::Silent),
          std::pair(QByteArray(1, '\0') + abstractName_, Manner::Silent),
          std::pair(folder + "/hanging-up", Manner::HangingUp)}) {
        QVERIFY(servers_.emplace_back(name, manner).listening());
    }
}

// An empty expected platform means that no preference is stated and Qt is left to its own choice.
// Only a session offering both displays, with no choice by the user, expects a value.
void tst_session_platform::choosesThePlatformOfEachSession_data()
{
    QTest::addColumn<QByteArray>("qpaPlatform");
    QTest::addColumn<QByteArray>("waylandDisplay");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArrayList>("arguments");
    QTest::addColumn<QByteArray>("platform");

    // Qt tries the platforms of such a list from left to right, so X comes first and Wayland
    // remains as the fallback.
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
    // The first argument is the program's name. A search starting there would take "-platform",
    // "wayland" for the user's choice and give an empty answer instead of the expected list.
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
    // The session type, the last value, stays empty here. Only the table of displays varies it.
    QCOMPARE(platformForSession({qpaPlatform, waylandDisplay, display, arguments, {}}), platform);
}

void tst_session_platform::triesTheDisplaysOfEachSession_data()
{
    QTest::addColumn<QByteArray>("qpaPlatform");
    QTest::addColumn<QByteArray>("waylandDisplay");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArrayList>("arguments");
    QTest::addColumn<QByteArray>("sessionType");
    QTest::addColumn<QList<SessionDisplay>>("displays");

    using Kind = SessionDisplay::Kind;
    const QByteArrayList none{"Tintwell"};
    const QByteArray unset;
    QTest::newRow("X") << unset << unset << QByteArray(":0") << none << unset << QList<SessionDisplay>{{Kind::X, ":0"}};
    // Even with nothing set there is one entry to try, an X display with an empty name, rather
    // than an empty list.
    QTest::newRow("no display at all") << unset << unset << unset << none << unset
                                       << QList<SessionDisplay>{{Kind::X, {}}};
    QTest::newRow("Wayland, then X") << unset << QByteArray("wayland-1") << QByteArray(":0") << none << unset
                                     << QList<SessionDisplay>{{Kind::Wayland, "wayland-1"}, {Kind::X, ":0"}};
    // The session type alone brings Wayland in, under the default name wayland-0. X still follows,
    // with an empty name because DISPLAY is unset.
    QTest::newRow("a Wayland session without a compositor named")
        << unset << unset << unset << none << QByteArray("wayland")
        << QList<SessionDisplay>{{Kind::Wayland, "wayland-0"}, {Kind::X, {}}};
    QTest::newRow("an X session") << unset << unset << QByteArray(":3") << none << QByteArray("x11")
                                  << QList<SessionDisplay>{{Kind::X, ":3"}};
    // The platforms chosen, in their order, options and all.
    QTest::newRow("QT_QPA_PLATFORM xcb;wayland")
        << QByteArray("xcb;wayland") << QByteArray("wayland-1") << QByteArray(":0") << none << unset
        << QList<SessionDisplay>{{Kind::X, ":0"}, {Kind::Wayland, "wayland-1"}};
    // The suffix still counts as Wayland, and the choice shuts X out: DISPLAY is :0, yet no X
    // entry is expected.
    QTest::newRow("QT_QPA_PLATFORM wayland-egl") << QByteArray("wayland-egl") << unset << QByteArray(":0") << none
                                                 << unset << QList<SessionDisplay>{{Kind::Wayland, "wayland-0"}};
    // For a platform that is neither X nor Wayland, the entry carries the platform's own name in
    // place of a display's.
    QTest::newRow("QT_QPA_PLATFORM offscreen") << QByteArray("offscreen") << unset << unset << none << unset
                                               << QList<SessionDisplay>{{Kind::Other, "offscreen"}};
    // The argument beats the environment, so offscreen is not tried, and what follows the colon in
    // "xcb:nograb" plays no part in finding the display.
    QTest::newRow("-platform with options")
        << QByteArray("offscreen") << unset << QByteArray(":0") << QByteArrayList{"Tintwell", "-platform", "xcb:nograb"}
        << unset << QList<SessionDisplay>{{Kind::X, ":0"}};
    QTest::newRow("-display") << unset << unset << QByteArray(":0") << QByteArrayList{"Tintwell", "-display", ":7"}
                              << unset << QList<SessionDisplay>{{Kind::X, ":7"}};
    QTest::newRow("--display, the last one given")
        << unset << unset << unset << QByteArrayList{"Tintwell", "--display", ":7", "--display", ":8"} << unset
        << QList<SessionDisplay>{{Kind::X, ":8"}};
}

void tst_session_platform::triesTheDisplaysOfEachSession()
{
    QFETCH(QByteArray, qpaPlatform);
    QFETCH(QByteArray, waylandDisplay);
    QFETCH(QByteArray, display);
    QFETCH(QByteArrayList, arguments);
    QFETCH(QByteArray, sessionType);
    QFETCH(QList<SessionDisplay>, displays);
    QCOMPARE(displaysToTry({qpaPlatform, waylandDisplay, display, arguments, sessionType}), displays);
}

// The names are quoted and joined with "or" in the order tried. An empty list gets a sentence of
// its own, since there is no name to quote.
void tst_session_platform::saysWhichDisplayDidNotOpen_data()
{
    QTest::addColumn<QByteArrayList>("tried");
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("one") << QByteArrayList{":229"}
                         << QByteArray(R"(cannot open the display ":229"; run it on a graphical desktop.)");
    QTest::newRow("two") << QByteArrayList{":229", "wayland-9"}
                         << QByteArray(
                                R"(cannot open the display ":229" or "wayland-9"; run it on a graphical desktop.)");
    QTest::newRow("none named") << QByteArrayList{}
                                << QByteArray(
                                       "cannot open a display: DISPLAY is not set; run it on a graphical desktop.");
}

void tst_session_platform::saysWhichDisplayDidNotOpen()
{
    QFETCH(QByteArrayList, tried);
    QFETCH(QByteArray, message);
    QCOMPARE(noDisplayMessage(tried), message);
}

void tst_session_platform::asksTheBusWithADeadline_data()
{
    // In the addresses: BUS the running bus's, FOLDER the test's folder, ABSTRACT the abstract name.
    QTest::addColumn<QString>("address");
    QTest::addColumn<BusAnswer>("answer");
    QTest::newRow("a running bus") << QStringLiteral("BUS") << BusAnswer::Answers;
    QTest::newRow("a socket that never answers") << QStringLiteral("unix:path=FOLDER/silent") << BusAnswer::Silent;
    QTest::newRow("an abstract socket that never answers")
        << QStringLiteral("unix:abstract=ABSTRACT") << BusAnswer::Silent;
    // Decoded, this is the "a b%" folder's socket. Left undecoded, the path would lead nowhere and
    // the answer would be Unreachable, so Silent shows that the escapes were read and the guid
    // after the comma was kept out of the path.
    QTest::newRow("an escaped path with a blank and a percent sign")
        << QStringLiteral("unix:path=FOLDER/a%20b%25/silent,guid=0123") << BusAnswer::Silent;
    QTest::newRow("nothing there") << QStringLiteral("unix:path=FOLDER/gone") << BusAnswer::Unreachable;
    QTest::newRow("a bus that hangs up on the greeting")
        << QStringLiteral("unix:path=FOLDER/hanging-up") << BusAnswer::Unreachable;
    QTest::newRow("no address") << QString() << BusAnswer::Unreachable;
    QTest::newRow("not a Unix socket") << QStringLiteral("tcp:host=localhost,port=9") << BusAnswer::Unknown;
    // The entries are tried in order, up to the first that takes the connection.
    QTest::newRow("nothing there, then a silent socket")
        << QStringLiteral("unix:path=FOLDER/gone;unix:path=FOLDER/silent") << BusAnswer::Silent;
    QTest::newRow("nothing there, then a running bus")
        << QStringLiteral("unix:path=FOLDER/gone;BUS") << BusAnswer::Answers;
    QTest::newRow("a running bus, then a silent socket")
        << QStringLiteral("BUS;unix:path=FOLDER/silent") << BusAnswer::Answers;
    // An entry of a kind that cannot be asked settles the answer. Were it skipped, the second
    // entry would make this Silent.
    QTest::newRow("another kind, then a silent socket")
        << QStringLiteral("tcp:host=localhost,port=9;unix:path=FOLDER/silent") << BusAnswer::Unknown;
}

void tst_session_platform::asksTheBusWithADeadline()
{
    QFETCH(QString, address);
    QFETCH(BusAnswer, answer);
    // The replacements run one after another over the whole text, so an entry list such as
    // "unix:path=FOLDER/gone;BUS" gets both of its placeholders filled.
    address.replace(QStringLiteral("BUS"), bus_->address())
        .replace(QStringLiteral("FOLDER"), folder_.path())
        .replace(QStringLiteral("ABSTRACT"), QString::fromLatin1(abstractName_));
    // Started before the call, so the time measured covers the whole wait and cannot fall below
    // 300 ms if the deadline was used up.
    QElapsedTimer asked;
    asked.start();
    QCOMPARE(askSessionBus(address.toLocal8Bit(), kDeadline), answer);
    // A silent bus is given all of its time, and no more than that is waited for.
    if (answer == BusAnswer::Silent)
        QVERIFY(asked.elapsed() >= kDeadline.count());
}

// Runs with a QCoreApplication only, so these tests need no display themselves.
QTEST_GUILESS_MAIN(tst_session_platform)
#include "tst_session_platform.moc"
