/*
 * Builds the list afresh on each call: fixed entries for single controls first, then, for each
 * colour group of the window's design, three entries for the group and three more per channel.
 */
#include "ui/accessible_names.h"

#include "ui/main_window_design.h"

namespace tintwell {

QList<AccessibleName> AccessibleNames()
{
    // These control names are spelled out by hand, while those of the colour groups come from the
    // design, so renaming one of these controls means changing it here too.
    QList<AccessibleName> names{
        {QStringLiteral("lblScreen"), QStringLiteral("Preview screen")},
        {QStringLiteral("lblCode"), QStringLiteral("Code preview")},
        {QStringLiteral("lblgifformat"), QStringLiteral("Graphic code")},
        {QStringLiteral("Text1"), QStringLiteral("Graphic file name")},
        {QStringLiteral("Graphicbox"), QStringLiteral("Import box")},
        {QStringLiteral("GraphicBox1"), QStringLiteral("Imported picture")},
        {QStringLiteral("StatusBar1"), QStringLiteral("Status line")},
    };
    for (const design::ColorGroupDesign& group : design::colorGroups()) {
        const QString role = QString::fromUtf8(RoleName(group.role));
        names.append({{group.mouseArea.name, role + QStringLiteral(" group")},
                      {group.swatch, role + QStringLiteral(" swatch")},
                      {group.fragmentLabel, role + QStringLiteral(" code")}});
        // One index picks both the caption and the three controls, so the captions must stay in
        // the channel order that the name functions use.
        for (std::size_t channel = 0; channel < design::channelCaptions().size(); ++channel) {
            // Role "Text" with a caption "Green" gives "Text green", which names the bar as it is;
            // the boxes add their suffix.
            const QString roleChannel = role + QLatin1Char(' ') + design::channelCaptions()[channel].text.toLower();
            names.append({{design::barName(group, channel), roleChannel},
                          {design::decimalBoxName(group, channel), roleChannel + QStringLiteral(" decimal value")},
                          {design::hexBoxName(group, channel), roleChannel + QStringLiteral(" hexadecimal value")}});
        }
    }
    return names;
}

}  // namespace tintwell
