// Turns accessibles into JSON: what a screen reader would say about each one.
#pragma once

#include "atspi_bus.h"

#include <QJsonObject>

class TreeReader {
public:
    explicit TreeReader(const AtspiBus& bus) : bus_(bus) {}

    // One accessible without its children: path, role, name, description, states, and what its
    // Value, Text and Component interfaces report where it has them.
    QJsonObject describe(const ObjectRef& ref) const;
    // The accessible with all its descendants under "children".
    QJsonObject tree(const ObjectRef& ref) const { return tree(ref, 0); }

private:
    QJsonObject tree(const ObjectRef& ref, int depth) const;

    const AtspiBus& bus_;
};
