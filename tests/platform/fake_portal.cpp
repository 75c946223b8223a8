// A stand-in for the desktop portal's colour picker on a test's own session bus: it owns the
// portal's name, answers PickColor as told on its command line, and prints "ready" once it is on
// the bus.
//
//   fake_portal BUS_ADDRESS ANSWER [RED GREEN BLUE]
//
// ANSWER: picked (response 0 with the colour), at-once (the same, sent before the call's reply),
// own-handle (the same on a request path of its own, as a portal older than handle_token does),
// no-colour (response 0 without a colour), cancelled (1), ended (2), refused (an error reply to
// the call), silent (no answer at all; it prints "asked" when the call comes). when-told:ANSWER, as
// the user takes their time: prints "asked" when the call comes, and answers as ANSWER once a line
// comes on its standard input.

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

struct Rgb {
    double red = 0;
    double green = 0;
    double blue = 0;
};

QDBusArgument& operator<<(QDBusArgument& argument, const Rgb& color)
{
    argument.beginStructure();
    argument << color.red << color.green << color.blue;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, Rgb& color)
{
    argument.beginStructure();
    argument >> color.red >> color.green >> color.blue;
    argument.endStructure();
    return argument;
}

}  // namespace

Q_DECLARE_METATYPE(Rgb)

namespace {

class Screenshot final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")
public:
    Screenshot(QDBusConnection bus, QString answer, Rgb color)
        : bus_(std::move(bus)),
          whenTold_(answer.startsWith(kWhenTold)),
          answer_(whenTold_ ? answer.mid(kWhenTold.size()) : std::move(answer)),
          color_(color)
    {
    }

public slots:
    QDBusObjectPath PickColor(const QString&, const QVariantMap& options, const QDBusMessage& call)
    {
        if (answer_ == QLatin1String("refused")) {
            call.setDelayedReply(true);
            bus_.send(call.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotAllowed"),
                                            QStringLiteral("picking is not allowed")));
            return {};
        }
        QString sender = call.service().mid(1);
        sender.replace(QLatin1Char('.'), QLatin1Char('_'));
        const QString token = answer_ == QLatin1String("own-handle")
                                  ? QStringLiteral("fake%1").arg(++requests_)
                                  : options.value(QStringLiteral("handle_token")).toString();
        const QString path = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
        if (answer_ == QLatin1String("at-once")) {
            respond(path);
        } else if (whenTold_) {
            std::puts("asked");
            std::fflush(stdout);
            told_ = std::make_unique<QSocketNotifier>(STDIN_FILENO, QSocketNotifier::Read);
            connect(told_.get(), &QSocketNotifier::activated, this, [this, path] {
                told_.reset();
                respond(path);
            });
        } else if (answer_ == QLatin1String("silent")) {
            std::puts("asked");
            std::fflush(stdout);
        } else {
            QTimer::singleShot(50, this, [this, path] { respond(path); });
        }
        return QDBusObjectPath(path);
    }

private:
    void respond(const QString& path)
    {
        uint response = 0;
        QVariantMap results;
        if (answer_ == QLatin1String("cancelled"))
            response = 1;
        else if (answer_ == QLatin1String("ended"))
            response = 2;
        else if (answer_ != QLatin1String("no-colour"))
            results.insert(QStringLiteral("color"), QVariant::fromValue(color_));
        QDBusMessage signal = QDBusMessage::createSignal(path, QStringLiteral("org.freedesktop.portal.Request"),
                                                         QStringLiteral("Response"));
        signal << response << results;
        bus_.send(signal);
    }

    static constexpr QLatin1StringView kWhenTold{"when-told:"};

    QDBusConnection bus_;
    bool whenTold_;
    QString answer_;
    Rgb color_;
    int requests_ = 0;
    std::unique_ptr<QSocketNotifier> told_;
};

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3 && arguments.size() != 6) {
        std::fputs("usage: fake_portal BUS_ADDRESS ANSWER [RED GREEN BLUE]\n", stderr);
        return 2;
    }
    qDBusRegisterMetaType<Rgb>();
    QDBusConnection bus = QDBusConnection::connectToBus(arguments[1], QStringLiteral("portal"));
    Rgb color;
    if (arguments.size() == 6)
        color = {arguments[3].toDouble(), arguments[4].toDouble(), arguments[5].toDouble()};
    Screenshot screenshot(bus, arguments[2], color);
    if (!bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &screenshot,
                            QDBusConnection::ExportAllSlots)
        || !bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"))) {
        std::fputs("fake_portal: could not take the portal's place on the bus\n", stderr);
        return 1;
    }
    std::puts("ready");
    std::fflush(stdout);
    return QCoreApplication::exec();
}

#include "fake_portal.moc"
