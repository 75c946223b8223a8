/*
 * Searches for the nearest colour that gives a role enough contrast, and words the result for the
 * status line. The table at the end pairs each menu text with a test of the roles it suits and a
 * function that runs one search. Those functions pass what they found, with their own texts, to
 * outcomeOf(), which decides between a new colour and none. The page is only read; applying the
 * colour is left to the caller.
 */
#include "ui/readable_items.h"

#include "model/contrast.h"
#include "model/page_readability.h"
#include "model/readable_color.h"

#include <array>
#include <functional>

namespace tintwell {

namespace {

QString goalText(double ratio) { return QString::fromStdString(shownGoal(ratio)); }
QString ratioText(double ratio) { return QString::fromStdString(shownRatio(ratio)); }

ColorValue colorOf(const PageColors& page, ColorRole role) { return colorValueOf(colorInBrowser(page, role)); }

// What the status line says of a search from the role's colour: that no colour reaches the goal,
// that the role's own does, or what the colour found reaches ("4.52:1 on the background").
struct Wording {
    QString none;
    QString already;  // after the role's caption
    // Called only when a new colour was found, so the ratios in the text are measured on that
    // colour and not on the goal.
    std::function<QString(ColorValue found)> reached;
};

ReadableOutcome outcomeOf(const std::optional<RoleChannels>& nearest, const PageColors& page, ColorRole role,
                          const QString& caption, const Wording& wording)
{
    if (!nearest)
        return {std::nullopt, wording.none};
    // A search that comes back with its starting colour means the goal was met already. No colour
    // is returned then, so the role keeps its setting.
    if (colorValueOf(*nearest) == colorOf(page, role))
        return {std::nullopt, caption + QLatin1Char(' ') + wording.already};
    return {nearest,
            QStringLiteral("%1 set to %2: %3.")
                .arg(caption, QString::fromStdString(colorCode(*nearest)), wording.reached(colorValueOf(*nearest)))};
}

ReadableOutcome onBackground(const PageColors& page, ColorRole role, const QString& caption, double goal)
{
    const ColorValue background = colorOf(page, ColorRole::Background);
    return outcomeOf(nearestReadableColor(colorInBrowser(page, role), background, goal), page, role, caption,
                     {QStringLiteral("No colour reaches %1 on this background.").arg(goalText(goal)),
                      QStringLiteral("already reaches %1 on the background.").arg(goalText(goal)),
                      [background](ColorValue found) {
                          return ratioText(contrastRatio(found, background)) + QStringLiteral(" on the background");
                      }});
}

// The picture plays no part here; the parameter is there to fit ReadableItem::outcome.
ReadableOutcome apartFromText(const PageColors& page, ColorRole role, const QString& caption, const PictureContrast*)
{
    const ColorValue background = colorOf(page, ColorRole::Background);
    const ColorValue text = colorOf(page, ColorRole::Text);
    const QString goals = QStringLiteral("%1 on the background and %2 against the text")
                              .arg(goalText(kReadableRatio), goalText(kApartRatio));
    // Both goals must hold at once, which can leave a narrow band. With black text on white, 4.5:1
    // on the background allows a relative luminance up to about 0.183, and 3:1 against the text
    // needs at least 0.1.
    return outcomeOf(
        nearestReadableApartColor(colorInBrowser(page, role), background, text, kReadableRatio, kApartRatio), page,
        role, caption,
        {QStringLiteral("No colour reaches %1.").arg(goals), QStringLiteral("already reaches %1.").arg(goals),
         [background, text](ColorValue found) {
             return QStringLiteral("%1 on the background, %2 against the text")
                 .arg(ratioText(contrastRatio(found, background)), ratioText(contrastRatio(found, text)));
         }});
}

ReadableOutcome overPicture(const PageColors& page, ColorRole role, const QString& caption,
                            const PictureContrast* picture)
{
    // Must come before the search, which dereferences the picture.
    if (!picture)
        return {std::nullopt, QStringLiteral("The Import Box holds no picture.")};
    const QString goal = goalText(kReadableRatio);
    // The lambda holds only the pointer. That is enough, as outcomeOf() calls it before returning
    // and keeps nothing of it.
    return outcomeOf(
        nearestReadableOverPicture(colorInBrowser(page, role), *picture, kReadableRatio), page, role, caption,
        {QStringLiteral("No colour reaches %1 over all of the picture.").arg(goal),
         QStringLiteral("already reaches %1 over all of the picture.").arg(goal), [picture](ColorValue found) {
             // The lowest ratio over the picture.
             return ratioText(picture->worstAgainst(found).ratio) + QStringLiteral(" over all of the picture");
         }});
}

// The background is left out because it is what the other roles are measured against.
bool isForeground(ColorRole role) { return role != ColorRole::Background; }
bool isLink(ColorRole role) { return role == ColorRole::Link || role == ColorRole::Vlink; }

// The contrast that the levels AA and AAA ask of normal text.
const std::array<ReadableItem, 4> kItems{{
    {QStringLiteral("Readable on Background (AA, 4.5:1)"), isForeground,
     [](const PageColors& page, ColorRole role, const QString& caption, const PictureContrast*) {
         return onBackground(page, role, caption, kReadableRatio);
     }},
    {QStringLiteral("Readable on Background (AAA, 7:1)"), isForeground,
     [](const PageColors& page, ColorRole role, const QString& caption, const PictureContrast*) {
         // This goal can be out of reach: on the grey 777777 black gives about 4.7:1 and white
         // about 4.5:1, so the outcome is the text for no colour.
         return onBackground(page, role, caption, kEnhancedRatio);
     }},
    {QStringLiteral("Readable and Apart from Text (AA, 4.5:1 and 3:1)"), isLink, apartFromText},
    {QStringLiteral("Readable over the Picture (AA, 4.5:1)"), isForeground, overPicture},
}};

}  // namespace

// The span points into the constant table, so it stays valid while the program runs.
std::span<const ReadableItem> readableItems() { return kItems; }

}  // namespace tintwell
