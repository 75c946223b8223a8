#pragma once

// The help window's picture: rows of text drawn from the help markup in the program's assets.
//
// The markup has one line for each row. A line starting with "#" is a note and no row. "@N " at
// the start of a row sets it N pixels in from the left edge. [bold]...[/] sets text in bold, and
// [red]...[/] and [blue]...[/] in bold of that colour; any other bracket is text. A field such
// as {email} stands for the value the reader supplies for it.

#include <QHash>
#include <QImage>
#include <QLabel>
#include <QList>
#include <QSize>
#include <QString>

namespace tintwell::help {

enum class Emphasis { None, Bold, Red, Blue };

struct Span {
    QString text;
    Emphasis emphasis = Emphasis::None;
    friend bool operator==(const Span&, const Span&) = default;
};

struct Row {
    int indent = 0;  // pixels from the left edge
    QList<Span> spans;
    friend bool operator==(const Row&, const Row&) = default;
};

QList<Row> ParseRows(const QString& markup, const QHash<QString, QString>& fields);

// The program's help: its markup asset with the maker's e-mail address and rights notice.
QList<Row> ProgramHelp();

inline constexpr QSize kPictureSize{614, 344};
inline constexpr int kFirstRowTop = 4;
inline constexpr int kRowPitch = 19;
inline constexpr int kLineHeight = 14;

// The rows' text without its emphasis, one line a row: what a screen reader reads of the picture.
QString PlainText(const QList<Row>& rows);

// White ground, black serif type, red and blue for the emphasis that asks for them; nothing but
// those four colours, so the type is drawn without smoothing. The picture is kPictureSize in
// device-independent pixels, drawn at the device pixel ratio given: each of its device pixels is
// drawn, none enlarged.
QImage DrawPicture(const QList<Row>& rows, qreal devicePixelRatio = 1);

// The help picture as the Help window shows it: at its natural size, one picture pixel to a
// device-independent pixel, drawn anew at the device pixel ratio of the screen it is on, so that
// its type is as sharp as every other text on a screen of any scale. A label, which screen readers
// take for one, read by its name and description.
class PictureView final : public QLabel {
    Q_OBJECT
public:
    PictureView(QList<Row> rows, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<Row> rows_;
    QImage drawn_;
};

}  // namespace tintwell::help
