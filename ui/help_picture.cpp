/*
 * Turns a small line-based markup into rows of emphasised spans and shows them as a painted
 * picture whose characters can be addressed one by one. The parsed rows feed three results: an
 * image, a plain text and a list of rectangles. Text and rectangles share one index, with a single
 * line break between rows, so an offset means the same to the caret, to characterRect and to
 * offsetAt. The widget builds all three when constructed, and afterwards only the image is made
 * again, when the device pixel ratio changes.
 */
#include "ui/help_picture.h"

#include "model/maker.h"
#include "ui/fonts.h"

#include <QAccessible>
#include <QFile>
#include <QKeyEvent>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace tintwell::help {

namespace {

struct Marker {
    QLatin1StringView tag;
    Emphasis emphasis;
};

// No tag is the beginning of another, so the order of the search does not matter. A new tag has to
// keep to this.
constexpr std::array<Marker, 4> kMarkers{{
    {QLatin1StringView("[bold]"), Emphasis::Bold},
    {QLatin1StringView("[red]"), Emphasis::Red},
    {QLatin1StringView("[blue]"), Emphasis::Blue},
    {QLatin1StringView("[/]"), Emphasis::None},
}};

QString withFields(QString text, const QHash<QString, QString>& fields)
{
    for (auto field = fields.begin(); field != fields.end(); ++field)
        text.replace(QLatin1Char('{') + field.key() + QLatin1Char('}'), field.value());
    return text;
}

// Reads an optional indent and then the text: "@24 [bold]Copy[/] it" gives indent 24, a bold span
// "Copy" and a plain span " it".
Row parseRow(QStringView line, const QHash<QString, QString>& fields)
{
    Row row;
    if (line.startsWith(QLatin1Char('@'))) {
        const qsizetype blank = line.indexOf(QLatin1Char(' '));
        row.indent = line.mid(1, blank - 1).toInt();
        line = line.mid(blank + 1);
    }

    Emphasis emphasis = Emphasis::None;
    QString text;
    // Fields are filled in once the tags have been cut out, so a bracket in a field's value is
    // shown as it is, and the value takes the emphasis around it. An empty run adds no span.
    const auto flush = [&] {
        if (!text.isEmpty())
            row.spans.append({withFields(text, fields), emphasis});
        text.clear();
    };
    for (qsizetype at = 0; at < line.size();) {
        const QStringView rest = line.mid(at);
        const auto marker = std::find_if(kMarkers.begin(), kMarkers.end(),
                                         [&](const Marker& candidate) { return rest.startsWith(candidate.tag); });
        // A bracket that starts no known tag is ordinary text.
        if (marker == kMarkers.end()) {
            text += line[at++];
            continue;
        }
        flush();
        // Tags do not nest: each replaces the emphasis before it, and [/] goes back to plain
        // whatever came earlier.
        emphasis = marker->emphasis;
        at += marker->tag.size();
    }
    flush();
    return row;
}

QTextCharFormat formatOf(Emphasis emphasis)
{
    QTextCharFormat format;
    // Red and blue text is bold too.
    format.setFontWeight(QFont::Bold);
    if (emphasis == Emphasis::Red)
        format.setForeground(Qt::red);
    else if (emphasis == Emphasis::Blue)
        format.setForeground(Qt::blue);
    return format;
}

// Device pixels for device-independent ones.
int devicePixels(int pixels, qreal devicePixelRatio) { return int(std::lround(pixels * devicePixelRatio)); }

// In type of the device's size: glyphs fitted to the device's own pixel grid, spaced by their
// advances there.
QFont pictureFont(qreal devicePixelRatio = 1)
{
    // 9 points make 12 pixels, which this face sets in lines 14 pixels high. Without smoothing,
    // glyphs fitted fully to the pixel grid keep the most even spacing.
    QFont font = designFont({kSerif, 9, FontStyle::Regular});
    // Needs a font sized in pixels, since pixelSize() is -1 for one sized in points. At a ratio of
    // 1.5, 12 pixels become 18.
    font.setPixelSize(devicePixels(font.pixelSize(), devicePixelRatio));
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// A row laid out as one text, so that spacing runs on evenly across its emphasis.
std::unique_ptr<QTextLayout> layOutRow(const Row& row, const QFont& font, QPaintDevice* device)
{
    QString text;
    QList<QTextLayout::FormatRange> emphasis;
    for (const Span& span : row.spans) {
        // The range starts at the length reached so far, so it is taken before the span is
        // appended: "F1" after "Press " gets start 6 and length 2.
        if (span.emphasis != Emphasis::None)
            emphasis.append({int(text.size()), int(span.text.size()), formatOf(span.emphasis)});
        text += span.text;
    }
    auto layout = std::make_unique<QTextLayout>(text, font, device);
    QTextOption oneLine;
    oneLine.setWrapMode(QTextOption::NoWrap);
    layout->setTextOption(oneLine);
    layout->setFormats(emphasis);
    layout->beginLayout();
    layout->createLine();
    layout->endLayout();
    return layout;
}

// The row's offset is summed before it is scaled, so rounding stays within half a pixel for each
// row instead of adding up down the picture.
QPointF rowOrigin(const QList<Row>& rows, qsizetype index, qreal devicePixelRatio = 1)
{
    return QPointF(devicePixels(rows[index].indent, devicePixelRatio),
                   devicePixels(kFirstRowTop + int(index) * kRowPitch, devicePixelRatio));
}

}  // namespace

// A line starting with # makes no row and takes no space, while an empty line makes a row without
// spans, which shows as a gap.
QList<Row> parseRows(const QString& markup, const QHash<QString, QString>& fields)
{
    QList<QStringView> lines = QStringView(markup).split(QLatin1Char('\n'));
    // The markup's last line ends with a line break, which opens no row.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();

    QList<Row> rows;
    for (QStringView line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (!line.startsWith(QLatin1Char('#')))
            rows.append(parseRow(line, fields));
    }
    return rows;
}

QList<Row> programHelp()
{
    QFile asset(QStringLiteral(":/assets/help.txt"));
    asset.open(QIODevice::ReadOnly);
    // A name in braces that has no entry here is shown as written, braces included.
    const QHash<QString, QString> fields{
        {QStringLiteral("email"), QString::fromUtf8(maker::kEmail)},
        {QStringLiteral("rights"), QString::fromUtf8(maker::kRightsNotice)},
    };
    return parseRows(QString::fromUtf8(asset.readAll()), fields);
}

// Has to keep step with characterBoxes: one line break between rows, none after the last, and no
// characters for an indent.
QString plainText(const QList<Row>& rows)
{
    QStringList lines;
    for (const Row& row : rows) {
        QString line;
        for (const Span& span : row.spans)
            line += span.text;
        lines.append(line);
    }
    return lines.join(QLatin1Char('\n'));
}

QImage drawPicture(const QList<Row>& rows, qreal devicePixelRatio)
{
    // Laid out and drawn in device pixels.
    QImage picture(devicePixels(kPictureSize.width(), devicePixelRatio),
                   devicePixels(kPictureSize.height(), devicePixelRatio), QImage::Format_RGB32);
    picture.fill(Qt::white);
    const QFont font = pictureFont(devicePixelRatio);
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    for (qsizetype index = 0; index < rows.size(); ++index)
        layOutRow(rows[index], font, &picture)->draw(&painter, rowOrigin(rows, index, devicePixelRatio));
    painter.end();
    // Set after the drawing, because a painter scales its coordinates by the image's ratio and
    // these are in device pixels already.
    picture.setDevicePixelRatio(devicePixelRatio);
    return picture;
}

// Gives one box for each character of plainText, in the same order. Rows "ab" and "c" give four:
// a, b, the line break and c.
QList<QRect> characterBoxes(const QList<Row>& rows)
{
    // Laid out on a picture like the one drawn, so that the metrics are the same.
    QImage device(1, 1, QImage::Format_RGB32);
    const QFont font = pictureFont();
    QList<QRect> boxes;
    for (qsizetype index = 0; index < rows.size(); ++index) {
        const auto layout = layOutRow(rows[index], font, &device);
        const QTextLine line = layout->lineAt(0);
        const QPointF origin = rowOrigin(rows, index);
        const int characters = int(layout->text().size());
        // Each character, and after the last the row's line break, which has no width.
        for (int at = 0; at <= characters; ++at) {
            const qreal left = line.cursorToX(at);
            const qreal right = at < characters ? line.cursorToX(at + 1) : left;
            // Edges between pixels round outwards, so 3.4 to 8.2 covers pixels 3 to 8. Neighbours
            // can then share a pixel, which offsetAt gives to the earlier one.
            boxes.append(QRectF(origin.x() + left, origin.y(), right - left, kLineHeight).toAlignedRect());
        }
    }
    // The last row ends the text: no line break follows it.
    if (!boxes.isEmpty())
        boxes.removeLast();
    return boxes;
}

HelpPicture::HelpPicture(const QList<Row>& rows, QWidget* parent)
    : QWidget(parent),
      rows_(rows),
      drawn_(drawPicture(rows_, devicePixelRatioF())),
      text_(plainText(rows)),
      boxes_(characterBoxes(rows))
{
    // Neither Tab nor a click gives the focus, though setFocus still can.
    setFocusPolicy(Qt::NoFocus);
}

// Clamping lets the key handler ask for one step past either end: the caret stays put and no event
// is sent. The offset after the last character is allowed.
void HelpPicture::setCaret(int offset)
{
    offset = std::clamp(offset, 0, int(text_.size()));
    if (offset == caret_)
        return;
    caret_ = offset;
    QAccessibleTextCursorEvent moved(this, caret_);
    QAccessible::updateAccessibility(&moved);
}

// The caret's place after the last character has no box and gives a null rectangle.
QRect HelpPicture::characterRect(int offset) const
{
    return offset >= 0 && offset < boxes_.size() ? boxes_[offset] : QRect();
}

// Gives -1 where no character lies, as in the margins or to the right of a row's text.
int HelpPicture::offsetAt(QPoint point) const
{
    for (qsizetype at = 0; at < boxes_.size(); ++at) {
        if (boxes_[at].contains(point))
            return int(at);
    }
    return -1;
}

void HelpPicture::paintEvent(QPaintEvent*)
{
    // Drawn anew for the screen the window is on, so that its type is as sharp as every other text.
    const qreal ratio = devicePixelRatioF();
    if (drawn_.devicePixelRatio() != ratio)
        drawn_ = drawPicture(rows_, ratio);
    QPainter(this).drawImage(QPoint(), drawn_);
}

// Up and Down keep the column, counted anew at each press. In "abcd\nx\nefgh", Down from 3 stops
// at 6, the end of the short row, and the next Down goes to 8, column 1.
void HelpPicture::keyPressEvent(QKeyEvent* event)
{
    // A negative start would make lastIndexOf search from the end.
    const auto lineStartOf = [this](qsizetype at) {
        return at <= 0 ? 0 : text_.lastIndexOf(QLatin1Char('\n'), at - 1) + 1;
    };
    const auto lineEndOf = [this](qsizetype at) {
        const qsizetype end = text_.indexOf(QLatin1Char('\n'), at);
        return end < 0 ? text_.size() : end;
    };
    const qsizetype lineStart = lineStartOf(caret_);
    const qsizetype column = caret_ - lineStart;
    const qsizetype lineEnd = lineEndOf(caret_);
    const bool toEitherEnd = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Left: setCaret(caret_ - 1); break;
    case Qt::Key_Right: setCaret(caret_ + 1); break;
    case Qt::Key_Home: setCaret(toEitherEnd ? 0 : int(lineStart)); break;
    case Qt::Key_End: setCaret(toEitherEnd ? int(text_.size()) : int(lineEnd)); break;
    case Qt::Key_Up:
        // The line break before this row, at lineStart - 1, is the furthest the caret may go in
        // the row above.
        if (lineStart > 0)
            setCaret(int(std::min(lineStartOf(lineStart - 1) + column, lineStart - 1)));
        break;
    case Qt::Key_Down:
        if (lineEnd < text_.size())
            setCaret(int(std::min(lineEnd + 1 + column, lineEndOf(lineEnd + 1))));
        break;
    // Returns before accept(), so the base class decides about other keys. An arrow that moves
    // nothing, such as Up in the first row, is still accepted.
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

}  // namespace tintwell::help
