#include "platform/portal_color_picker.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QEventLoop>
#include <cmath>

namespace tintwell {

namespace {

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kRequestInterface = QStringLiteral("org.freedesktop.portal.Request");

// The portal's answers in Response.
constexpr uint kResponsePicked = 0;
constexpr uint kResponseCancelled = 1;

// The portal names its request object after the caller's unique name and a token the caller
// chooses, so a caller that knows both can listen for the answer before it asks, and cannot miss
// an answer that comes at once.
QString requestPath(const QDBusConnection& bus, const QString& token)
{
    QString sender = bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return kPortalPath + QStringLiteral("/request/") + sender + QLatin1Char('/') + token;
}

QString nextToken()
{
    static int requests = 0;
    return QStringLiteral("tintwell_pick%1").arg(++requests);
}

// The colour of a Response's results: "color", three doubles from 0 to 1; invalid if missing or
// malformed.
QColor resultColor(const QVariantMap& results)
{
    const QVariant color = results.value(QStringLiteral("color"));
    if (!color.canConvert<QDBusArgument>())
        return {};
    const auto argument = color.value<QDBusArgument>();
    if (argument.currentSignature() != QLatin1String("(ddd)"))
        return {};
    double red = 0;
    double green = 0;
    double blue = 0;
    argument.beginStructure();
    argument >> red >> green >> blue;
    argument.endStructure();
    const auto channel = [](double value) {
        return std::isfinite(value) ? qRound(std::clamp(value, 0.0, 1.0) * 255) : -1;
    };
    const int channels[] = {channel(red), channel(green), channel(blue)};
    for (const int value : channels) {
        if (value < 0)
            return {};
    }
    return QColor(channels[0], channels[1], channels[2]);
}

}  // namespace

PortalAnswer::PortalAnswer(QEventLoop& loop) : loop_(loop) {}

void PortalAnswer::end(ScreenPick pick)
{
    if (ended_)
        return;
    ended_ = true;
    pick_ = pick;
    loop_.quit();
}

void PortalAnswer::response(uint response, const QVariantMap& results)
{
    using Outcome = ScreenPick::Outcome;
    if (response == kResponseCancelled)
        return end({Outcome::Cancelled, {}});
    const QColor color = response == kResponsePicked ? resultColor(results) : QColor();
    end(color.isValid() ? ScreenPick{Outcome::Picked, color} : ScreenPick{});
}

PortalColorPicker::PortalColorPicker(QDBusConnection bus) : bus_(std::move(bus)) {}

ScreenPick PortalColorPicker::pick()
{
    if (!bus_.isConnected())
        return {};

    QEventLoop loop;
    PortalAnswer answer(loop);
    const QString token = nextToken();
    QString listened = requestPath(bus_, token);
    const auto listen = [&](const QString& path) {
        return bus_.connect(kPortalService, path, kRequestInterface, QStringLiteral("Response"), &answer,
                            SLOT(response(uint, QVariantMap)));
    };
    const auto stopListening = [&] {
        bus_.disconnect(kPortalService, listened, kRequestInterface, QStringLiteral("Response"), &answer,
                        SLOT(response(uint, QVariantMap)));
    };
    if (!listen(listened))
        return {};

    // A portal that goes away will not answer any more.
    QDBusServiceWatcher portalGone(kPortalService, bus_, QDBusServiceWatcher::WatchForUnregistration);
    QObject::connect(&portalGone, &QDBusServiceWatcher::serviceUnregistered, &answer, [&answer] { answer.end({}); });

    QDBusMessage request = QDBusMessage::createMethodCall(
        kPortalService, kPortalPath, QStringLiteral("org.freedesktop.portal.Screenshot"), QStringLiteral("PickColor"));
    request << QString() << QVariantMap{{QStringLiteral("handle_token"), token}};
    QDBusPendingCallWatcher asked(bus_.asyncCall(request));
    QObject::connect(&asked, &QDBusPendingCallWatcher::finished, &answer, [&] {
        const QDBusPendingReply<QDBusObjectPath> reply = asked;
        if (reply.isError())
            return answer.end({});
        // A portal older than the token names the request itself; its answer can only be
        // listened for now.
        const QString handle = reply.value().path();
        if (handle != listened) {
            stopListening();
            listened = handle;
            if (!listen(listened))
                answer.end({});
        }
    });

    // A refused call may already have ended the wait.
    if (!answer.ended())
        loop.exec();
    stopListening();
    if (answer.ended())
        return answer.pick();
    // The loop ended without an answer: the program quits. The portal's picker goes away with it.
    bus_.asyncCall(
        QDBusMessage::createMethodCall(kPortalService, listened, kRequestInterface, QStringLiteral("Close")));
    return {ScreenPick::Outcome::Cancelled, {}};
}

}  // namespace tintwell
