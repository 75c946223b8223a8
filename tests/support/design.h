#pragma once

// The windows' design as the tests restate it: the fixture design.json beside this file, which the
// QtTest programs and the end-to-end scripts share. It is written from the design, never taken
// from the program, so that a change of the program's design shows in the tests.

#include "design_look.h"
#include "platform/twips.h"

#include <QColor>
#include <QJsonObject>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <optional>

namespace tintwell::testing {

// A label on the window's own ground whose text colour the design fixes is filled with the window
// colour of the light palette the design was drawn on: it looks transparent there, and keeps that
// ground on a dark desktop.
enum class Back { Transparent, Default, White, WindowGround };

// How a control looks by its design.
struct Look {
    std::optional<QString> text;       // none: a control without a text of its own
    std::optional<QColor> textColour;  // none: the desktop's default for the kind of control
    Back back = Back::Transparent;
    FontLook font;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool border = false;
};

// One control of a designed window.
class DesignedControl {
public:
    DesignedControl(QJsonObject facts, FontLook windowFont);

    QString name() const { return facts_.value(u"name").toString(); }
    bool has(QStringView fact) const { return facts_.contains(fact); }
    QJsonValue operator[](QStringView fact) const { return facts_.value(fact); }
    // A text of the control, or of one of its groups of facts (look, reader, asks), with the
    // maker's details filled in; the test stops when the fixture lacks it.
    QString text(QStringView fact, QStringView group = {}) const;
    // Its place in twips; width and height 0 for a label sized to its text.
    twips::Rect place() const;
    QString hint() const { return facts_.value(u"hint").toString(); }
    // The context menu it opens: a role's, "code", or empty for none.
    QString menu() const { return facts_.value(u"menu").toString(); }
    Look look() const;

private:
    QJsonObject facts_;
    FontLook windowFont_;
};

// One window of the fixture, by its object name; the test stops when the fixture lacks it.
class DesignedWindow {
public:
    explicit DesignedWindow(QStringView window);

    QString title() const { return text(u"title"); }
    // Its size in twips: the client size of the main window, the outer size of the others.
    QSize size() const;
    // Its design place in twips, the top left corner of its frame, where it stands when restored.
    QPoint place() const;
    // The font its controls take unless they name another.
    FontLook font() const;
    Look look() const { return DesignedControl(facts_, font()).look(); }
    QJsonValue operator[](QStringView fact) const { return facts_.value(fact); }
    // A text of the window's own.
    QString text(QStringView fact) const;
    // A list of texts of the window's own, such as the tab order.
    QStringList texts(QStringView fact) const;

    // Every control, in the fixture's order.
    QList<DesignedControl> controls() const;
    // The control of that name; the test stops when the fixture lacks it.
    DesignedControl control(QStringView name) const;
    // The names of a role's bars or, with shows ("decimal", "hexadecimal"), of its value boxes, in
    // the order red, green, blue.
    QStringList channelControls(QStringView role, QStringView shows = {}) const;

private:
    QString name_;
    QJsonObject facts_;
};

// The named font of the fixture.
FontLook designedFont(QStringView name);

}  // namespace tintwell::testing
