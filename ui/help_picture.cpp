#include "ui/help_picture.h"

#include "model/maker.h"
#include "ui/fonts.h"

#include <QFile>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace tintwell::help {

namespace {

struct Marker {
    QLatin1StringView tag;
    Emphasis emphasis;
};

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
    const auto flush = [&] {
        if (!text.isEmpty())
            row.spans.append({withFields(text, fields), emphasis});
        text.clear();
    };
    for (qsizetype at = 0; at < line.size();) {
        const QStringView rest = line.mid(at);
        const auto marker = std::find_if(kMarkers.begin(), kMarkers.end(),
                                         [&](const Marker& candidate) { return rest.startsWith(candidate.tag); });
        if (marker == kMarkers.end()) {
            text += line[at++];
            continue;
        }
        flush();
        emphasis = marker->emphasis;
        at += marker->tag.size();
    }
    flush();
    return row;
}

QTextCharFormat formatOf(Emphasis emphasis)
{
    QTextCharFormat format;
    format.setFontWeight(QFont::Bold);
    if (emphasis == Emphasis::Red)
        format.setForeground(Qt::red);
    else if (emphasis == Emphasis::Blue)
        format.setForeground(Qt::blue);
    return format;
}

}  // namespace

QList<Row> ParseRows(const QString& markup, const QHash<QString, QString>& fields)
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

QList<Row> ProgramHelp()
{
    QFile asset(QStringLiteral(":/assets/help.txt"));
    asset.open(QIODevice::ReadOnly);
    const QHash<QString, QString> fields{
        {QStringLiteral("email"), QString::fromUtf8(maker::kEmail)},
        {QStringLiteral("rights"), QString::fromUtf8(maker::kRightsNotice)},
    };
    return ParseRows(QString::fromUtf8(asset.readAll()), fields);
}

QString PlainText(const QList<Row>& rows)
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

QImage DrawPicture(const QList<Row>& rows, qreal devicePixelRatio)
{
    // Laid out and drawn in device pixels, in type of the device's size: glyphs fitted to the
    // device's own pixel grid, spaced by their advances there.
    const auto device = [devicePixelRatio](int pixels) { return int(std::lround(pixels * devicePixelRatio)); };
    QImage picture(device(kPictureSize.width()), device(kPictureSize.height()), QImage::Format_RGB32);
    picture.fill(Qt::white);

    // 9 points make 12 pixels, which this face sets in lines 14 pixels high. Without smoothing,
    // glyphs fitted fully to the pixel grid keep the most even spacing.
    QFont font = designFont({kSerif, 9, FontStyle::Regular});
    font.setPixelSize(device(font.pixelSize()));
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    QTextOption oneLine;
    oneLine.setWrapMode(QTextOption::NoWrap);

    QPainter painter(&picture);
    painter.setPen(Qt::black);
    for (qsizetype index = 0; index < rows.size(); ++index) {
        // A row is laid out as one text, so that spacing runs on evenly across its emphasis.
        QString text;
        QList<QTextLayout::FormatRange> emphasis;
        for (const Span& span : rows[index].spans) {
            if (span.emphasis != Emphasis::None)
                emphasis.append({int(text.size()), int(span.text.size()), formatOf(span.emphasis)});
            text += span.text;
        }
        QTextLayout layout(text, font, &picture);
        layout.setTextOption(oneLine);
        layout.setFormats(emphasis);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        layout.draw(&painter, QPointF(device(rows[index].indent), device(kFirstRowTop + int(index) * kRowPitch)));
    }
    painter.end();
    picture.setDevicePixelRatio(devicePixelRatio);
    return picture;
}

PictureView::PictureView(QList<Row> rows, QWidget* parent)
    : QLabel(parent),
      rows_(std::move(rows)),
      drawn_(DrawPicture(rows_, devicePixelRatioF()))
{
}

void PictureView::paintEvent(QPaintEvent*)
{
    const qreal ratio = devicePixelRatioF();
    if (drawn_.isNull() || drawn_.devicePixelRatio() != ratio)
        drawn_ = DrawPicture(rows_, ratio);
    QPainter(this).drawImage(QPoint(), drawn_);
}

}  // namespace tintwell::help
