#pragma once

// The help window's picture: rows of text drawn from the help markup in the program's assets.
//
// The markup has one line for each row. A line starting with "#" is a note and no row. "@N " at
// the start of a row sets it N pixels in from the left edge. [bold]...[/] sets text in bold, and
// [red]...[/] and [blue]...[/] in bold of that colour; any other bracket is text. A field such
// as {email} stands for the value the reader supplies for it.

#include <QHash>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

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

QList<Row> parseRows(const QString& markup, const QHash<QString, QString>& fields);

// The program's help: its markup asset with the maker's e-mail address and rights notice.
QList<Row> programHelp();

inline constexpr QSize kPictureSize{614, 344};
inline constexpr int kFirstRowTop = 4;
inline constexpr int kRowPitch = 19;
inline constexpr int kLineHeight = 14;

// The rows' text without its emphasis, one line a row: what a screen reader reads of the picture.
QString plainText(const QList<Row>& rows);

// White ground, black serif type, red and blue for the emphasis that asks for them; nothing but
// those four colours, so the type is drawn without smoothing. The picture is kPictureSize in
// device-independent pixels, drawn at the device pixel ratio given: each of its device pixels is
// drawn, none enlarged.
QImage drawPicture(const QList<Row>& rows, qreal devicePixelRatio = 1);

// Where each character of plainText(rows) stands in the picture, the line break at the end of a
// row included (a box of no width there).
QList<QRect> characterBoxes(const QList<Row>& rows);

// The picture at its natural size, one picture pixel to a device-independent pixel, drawn at the
// device pixel ratio of the screen it is on; and its rows as text that a screen reader reads with a caret
// of its own: the arrow keys, Home and End move it by character and line (with Ctrl, to either
// end), and nothing of it is drawn. It takes the focus only when given it; Tab leaves it.
class HelpPicture final : public QWidget {
    Q_OBJECT
public:
    HelpPicture(const QList<Row>& rows, QWidget* parent);

    const QString& text() const { return text_; }
    int caret() const { return caret_; }
    void setCaret(int offset);
    // In the widget's coordinates; empty outside the text.
    QRect characterRect(int offset) const;
    int offsetAt(QPoint point) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QList<Row> rows_;
    QImage drawn_;
    QString text_;
    QList<QRect> boxes_;
    int caret_ = 0;
};

}  // namespace tintwell::help
