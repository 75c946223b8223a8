/*
 * Reads accessibles over the bus with blocking calls and builds one JSON object for each.
 * describe() fills a node value by value; tree() starts from that node, asks the bus for the
 * children and calls itself for each of them, a parent before its children. A BusError leaves
 * neither method: it becomes the node's "error" entry beside whatever was read before it, so one
 * failing accessible does not cost the rest of the tree. The reader keeps only a reference to the
 * bus, which must outlive it.
 */
#include "tree_reader.h"

#include <QDBusArgument>
#include <QJsonArray>

#include <array>

namespace {

// A tree deeper than this is a loop in the published parent links, not a window.
constexpr int maxDepth = 64;

// AT-SPI's state bits, in the order of its AtspiStateType.
constexpr std::array stateNames{"invalid",         "active",
                                "armed",           "busy",
                                "checked",         "collapsed",
                                "defunct",         "editable",
                                "enabled",         "expandable",
                                "expanded",        "focusable",
                                "focused",         "has-tooltip",
                                "horizontal",      "iconified",
                                "modal",           "multi-line",
                                "multiselectable", "opaque",
                                "pressed",         "resizable",
                                "selectable",      "selected",
                                "sensitive",       "showing",
                                "single-line",     "stale",
                                "transient",       "vertical",
                                "visible",         "manages-descendants",
                                "indeterminate",   "required",
                                "truncated",       "animated",
                                "invalid-entry",   "supports-autocompletion",
                                "selectable-text", "is-default",
                                "visited",         "checkable",
                                "has-popup",       "read-only"};

// The states arrive as 32-bit words, lowest bit first: bit b of word w is state w * 32 + b. The
// words {0x100, 0x2} give indexes 8 and 33, "enabled" and "required".
QJsonArray statesFrom(const QVariant& value)
{
    // A reply without arguments comes in as an invalid QVariant and casts to an empty list, so the
    // node gets no states.
    const auto words = qdbus_cast<QList<uint>>(value);
    QJsonArray states;
    for (qsizetype word = 0; word < words.size(); ++word)
        for (uint bit = 0; bit < 32; ++bit)
            if (words[word] & (1u << bit)) {
                // The names end at index 43; a bit beyond them is reported by number, as
                // "state-44", instead of reading past the array.
                const auto index = static_cast<size_t>(word * 32 + bit);
                states.append(index < stateNames.size() ? QString::fromLatin1(stateNames[index])
                                                        : QStringLiteral("state-%1").arg(index));
            }
    return states;
}

QJsonArray extentsFrom(const QVariant& value)
{
    // Kept const on purpose: QDBusArgument's const overloads read a structure, the non-const
    // beginStructure() starts writing one.
    const auto argument = value.value<QDBusArgument>();
    int x = 0, y = 0, width = 0, height = 0;
    argument.beginStructure();
    argument >> x >> y >> width >> height;
    argument.endStructure();
    return {x, y, width, height};
}

}  // namespace

QJsonObject TreeReader::describe(const ObjectRef& ref) const
{
    // Set before the first call, so that a node whose very first read fails can still be
    // identified.
    QJsonObject node{{QStringLiteral("path"), ref.path}};
    try {
        const auto& accessible = atspi::accessibleInterface;
        // Cast because QJsonValue has no constructor for unsigned integers.
        node[QStringLiteral("role")] =
            static_cast<int>(bus_.call(ref, accessible, QStringLiteral("GetRole")).value(0).toUInt());
        node[QStringLiteral("roleName")] =
            bus_.call(ref, accessible, QStringLiteral("GetRoleName")).value(0).toString();
        node[QStringLiteral("name")] = bus_.property(ref, accessible, QStringLiteral("Name")).toString();
        node[QStringLiteral("description")] = bus_.property(ref, accessible, QStringLiteral("Description")).toString();
        node[QStringLiteral("states")] = statesFrom(bus_.call(ref, accessible, QStringLiteral("GetState")).value(0));

        // Decides which of the optional keys appear: in a node without "error", a missing "value",
        // "text" or "extents" means the interface is not offered.
        const auto interfaces = bus_.call(ref, accessible, QStringLiteral("GetInterfaces")).value(0).toStringList();
        if (interfaces.contains(atspi::valueInterface)) {
            auto value = [&](const char* name) {
                return bus_.property(ref, atspi::valueInterface, QLatin1String(name)).toDouble();
            };
            node[QStringLiteral("value")] = QJsonObject{{QStringLiteral("current"), value("CurrentValue")},
                                                        {QStringLiteral("minimum"), value("MinimumValue")},
                                                        {QStringLiteral("maximum"), value("MaximumValue")}};
        }
        // An end offset of -1 asks for everything up to the end of the text.
        if (interfaces.contains(atspi::textInterface))
            node[QStringLiteral("text")] =
                bus_.call(ref, atspi::textInterface, QStringLiteral("GetText"), {0, -1}).value(0).toString();
        if (interfaces.contains(atspi::componentInterface)) {
            // Has to stay unsigned: the argument's D-Bus type follows from the QVariant, and
            // GetExtents expects "u" where a plain 0 would go out as "i".
            constexpr uint screenCoordinates = 0;
            node[QStringLiteral("extents")] =
                extentsFrom(bus_.call(ref, atspi::componentInterface, QStringLiteral("GetExtents"),
                                      {QVariant::fromValue(screenCoordinates)})
                                .value(0));
        }
    } catch (const BusError& error) {
        // An accessible can go away while it is read (a window closing): say so and go on.
        node[QStringLiteral("error")] = QString::fromStdString(error.what());
    }
    return node;
}

QJsonObject TreeReader::tree(const ObjectRef& ref, int depth) const
{
    auto node = describe(ref);
    // An accessible that has just failed is not asked for its children.
    if (node.contains(QStringLiteral("error")))
        return node;
    // The node at depth 64 is still described, but its children are not requested, which ends the
    // recursion in a loop.
    if (depth >= maxDepth) {
        node[QStringLiteral("error")] = QStringLiteral("tree deeper than %1").arg(maxDepth);
        return node;
    }
    try {
        QJsonArray children;
        for (const auto& child : bus_.children(ref))
            children.append(tree(child, depth + 1));
        // A leaf has no "children" key at all, rather than an empty array.
        if (!children.isEmpty())
            node[QStringLiteral("children")] = children;
    } catch (const BusError& error) {
        // Reached only when listing this node's children fails, since a child's own failure is
        // caught in its own call.
        node[QStringLiteral("error")] = QString::fromStdString(error.what());
    }
    return node;
}
