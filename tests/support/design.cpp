/*
 * Turns the JSON fixture into typed values that tests compare with the real windows. A window
 * looks up its own object by name and hands each control a copy of that control's facts, along
 * with the window's font as the fallback. The parsed fixture is the one piece of shared state, and
 * it is only read. Lookups lean on Qt's JSON defaults, where a missing key yields an empty object,
 * an empty string or zero, so facts that must exist are checked explicitly and end the program
 * through qFatal.
 */
#include "design.h"

#include "model/maker.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QtGlobal>

namespace tintwell::testing {

namespace {

const QJsonObject& fixture()
{
    // Read and parsed on the first call only. The static keeps the object alive until the program
    // ends, so the returned reference stays valid.
    static const QJsonObject read = [] {
        QFile file(QStringLiteral(TINTWELL_DESIGN_FIXTURE));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("the design fixture %s cannot be read", TINTWELL_DESIGN_FIXTURE);
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
        // Also catches valid JSON whose top level is an array, in which case the parser's own
        // message reports no error.
        if (!document.isObject())
            qFatal("%s: %s at %d", TINTWELL_DESIGN_FIXTURE, qPrintable(error.errorString()), error.offset);
        return document.object();
    }();
    return read;
}

// A text of the fixture with the maker's details, which the build supplies, filled in.
QString withMakerDetails(QString text)
{
    return text.replace(QStringLiteral("{webAddress}"), QString::fromUtf8(maker::kWebAddress))
        .replace(QStringLiteral("{email}"), QString::fromUtf8(maker::kEmail))
        .replace(QStringLiteral("{rightsNotice}"), QString::fromUtf8(maker::kRightsNotice));
}

QString requiredText(const QJsonObject& holder, QStringView fact, const QString& owner)
{
    // A missing fact or one of another type stops here, but an empty string counts as present and
    // passes.
    if (!holder.value(fact).isString())
        qFatal("the design fixture gives %s no %s", qPrintable(owner), qPrintable(fact.toString()));
    return withMakerDetails(holder.value(fact).toString());
}

// A missing or malformed value gives an invalid QColor rather than a stop.
QColor colourOf(const QJsonValue& value) { return QColor::fromString(value.toString()); }

}  // namespace

DesignedControl::DesignedControl(QJsonObject facts, FontLook windowFont)
    : facts_(std::move(facts)),
      windowFont_(std::move(windowFont))
{
}

QString DesignedControl::text(QStringView fact, QStringView group) const
{
    // An absent group becomes an empty object, so requiredText stops for it just as for an absent
    // fact.
    return requiredText(group.isEmpty() ? facts_ : facts_.value(group).toObject(), fact, name());
}

twips::Rect DesignedControl::place() const
{
    const QJsonArray place = facts_.value(u"place").toArray();
    if (place.size() != 2 && place.size() != 4)
        qFatal("the design fixture gives %s no place", qPrintable(name()));
    // Reading past the end of a QJsonArray gives an undefined value, which toInt turns into 0:
    // [120, 240] becomes 120, 240, 0, 0.
    return {place.at(0).toInt(), place.at(1).toInt(), place.at(2).toInt(), place.at(3).toInt()};
}

Look DesignedControl::look() const
{
    const QJsonObject look = facts_.value(u"look").toObject();
    static const QHash<QString, Back> backs{{QStringLiteral("default"), Back::Default},
                                            {QStringLiteral("white"), Back::White},
                                            {QStringLiteral("windowGround"), Back::WindowGround}};
    static const QHash<QString, Qt::Alignment> alignments{{QStringLiteral("right"), Qt::AlignRight},
                                                          {QStringLiteral("centre"), Qt::AlignHCenter}};
    Look designed;
    if (look.contains(u"text"))
        designed.text = requiredText(look, u"text", name());
    if (look.contains(u"colour"))
        designed.textColour = colourOf(look.value(u"colour"));
    // Both an absent "back" and a name not in the table end up Transparent; Default has to be
    // named.
    designed.back = backs.value(look.value(u"back").toString(), Back::Transparent);
    designed.font = look.contains(u"font") ? designedFont(look.value(u"font").toString()) : windowFont_;
    designed.alignment = alignments.value(look.value(u"alignment").toString(), Qt::AlignLeft);
    designed.border = look.value(u"border").toBool();
    return designed;
}

DesignedWindow::DesignedWindow(QStringView window)
    : name_(window.toString()),
      facts_(fixture().value(u"windows").toObject().value(window).toObject())
{
    // One check is enough for a missing "windows" object, an unknown name and a window without
    // facts, since each leaves facts_ empty.
    if (facts_.isEmpty())
        qFatal("the design fixture has no window %s", qPrintable(name_));
}

QSize DesignedWindow::size() const
{
    const QJsonArray size = facts_.value(u"size").toArray();
    return {size.at(0).toInt(), size.at(1).toInt()};
}

QPoint DesignedWindow::place() const
{
    const QJsonArray place = facts_.value(u"place").toArray();
    return {place.at(0).toInt(), place.at(1).toInt()};
}

FontLook DesignedWindow::font() const
{
    return facts_.contains(u"font") ? designedFont(facts_.value(u"font").toString()) : FontLook{};
}

QString DesignedWindow::text(QStringView fact) const { return requiredText(facts_, fact, name_); }

QStringList DesignedWindow::texts(QStringView fact) const
{
    // Unlike text(), a missing list is no error here and gives an empty result.
    QStringList texts;
    for (const QJsonValue& text : facts_.value(fact).toArray())
        texts << withMakerDetails(text.toString());
    return texts;
}

QList<DesignedControl> DesignedWindow::controls() const
{
    QList<DesignedControl> controls;
    // The list is built afresh on each call, and every control gets the window's font for when its
    // look names none.
    for (const QJsonValue& control : facts_.value(u"controls").toArray())
        controls.append(DesignedControl(control.toObject(), font()));
    return controls;
}

DesignedControl DesignedWindow::control(QStringView name) const
{
    for (const DesignedControl& control : controls()) {
        if (control.name() == name)
            return control;
    }
    qFatal("the design fixture has no control %s", qPrintable(name.toString()));
}

QStringList DesignedWindow::channelControls(QStringView role, QStringView shows) const
{
    QStringList names;
    // The channel loop is the outer one so that the names come out red, green, blue whatever the
    // fixture's order. With shows empty, only controls without a "shows" text match, which leaves
    // the value boxes out.
    for (const QString& channel : {QStringLiteral("red"), QStringLiteral("green"), QStringLiteral("blue")}) {
        for (const DesignedControl& control : controls()) {
            if (control.menu() == role && control[u"channel"].toString() == channel
                && control[u"shows"].toString() == shows)
                names << control.name();
        }
    }
    return names;
}

FontLook designedFont(QStringView name)
{
    const QJsonObject font = fixture().value(u"fonts").toObject().value(name).toObject();
    if (font.isEmpty())
        qFatal("the design fixture has no font %s", qPrintable(name.toString()));
    return {font.value(u"family").toString(), font.value(u"points").toDouble(), font.value(u"bold").toBool(),
            font.value(u"italic").toBool()};
}

}  // namespace tintwell::testing
