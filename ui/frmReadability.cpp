#include "ui/frmReadability.h"

#include "model/contrast.h"
#include "ui/controls.h"

#include <QHeaderView>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>
#include <array>
#include <utility>

namespace tintwell {

namespace {

enum Column { kColors, kSample, kRatio, kVerdict };

// Each column's header, and the longest text it holds, by which it is as wide as it ever needs to
// be: the table keeps its shape while a bar is dragged.
struct ColumnDesign {
    QString header;
    QString longest;
};
const std::array<ColumnDesign, 4> kColumns{{
    {QStringLiteral("Colours"), QStringLiteral("#000000 (not set) on #FFFFFF (not set)")},
    {QStringLiteral("Sample"), QStringLiteral("Sample")},
    {QStringLiteral("Ratio"), QStringLiteral("21.00:1")},
    {QStringLiteral("Verdict"), QStringLiteral("21.00:1 at worst, 100% under 4.5:1")},
}};

// The space a cell leaves about its text, beside the style's own margin.
constexpr int kCellPadding = 12;

QColor toQColor(ColorValue value)
{
    const RoleChannels channels = channelsOf(value);
    return {channels.red, channels.green, channels.blue};
}

}  // namespace

frmReadability::frmReadability(QWidget& mainWindow)
    : QWidget(&mainWindow, Qt::Tool),
      mainWindow_(mainWindow),
      table_(new FiguresTable(this))
{
    setObjectName(QStringLiteral("frmReadability"));
    setWindowTitle(QStringLiteral("Readability"));
    setFont(mainWindow.font());

    table_->setObjectName(QStringLiteral("Figures"));
    table_->setAccessibleName(QStringLiteral("Readability figures"));
    table_->setColumnCount(int(kColumns.size()));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    for (std::size_t column = 0; column < kColumns.size(); ++column) {
        table_->setHorizontalHeaderItem(int(column), new QTableWidgetItem(kColumns[column].header));
        const int textWidth =
            std::max(table_->fontMetrics().horizontalAdvance(kColumns[column].longest),
                     table_->horizontalHeader()->fontMetrics().horizontalAdvance(kColumns[column].header));
        table_->setColumnWidth(int(column), textWidth + kCellPadding);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(table_);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

void frmReadability::open()
{
    if (!std::exchange(placed_, true))
        placeAtTheScreensRightEdge();
    show();
    raise();
    activateWindow();
}

void frmReadability::placeAtTheScreensRightEdge()
{
    adjustSize();
    const QRect area = mainWindow_.screen()->availableGeometry();
    // Its own frame is not known before it is first shown; the main window's, drawn by the same
    // window manager, stands in for it.
    const int frameWidth = mainWindow_.frameGeometry().width() - mainWindow_.width();
    move(area.right() + 1 - width() - frameWidth, area.top());
}

void frmReadability::setCell(int row, int column, const QString& text)
{
    QTableWidgetItem* cell = table_->item(row, column);
    if (!cell) {
        cell = new QTableWidgetItem;
        table_->setItem(row, column, cell);
    }
    if (cell->text() != text)
        cell->setText(text);
}

void frmReadability::showFigures(const PageReadability& figures)
{
    const int rows = int(figures.pairs.size());
    if (table_->rowCount() != rows) {
        table_->setRowCount(rows);
        table_->updateGeometry();
    }
    for (int row = 0; row < rows; ++row) {
        const PairFigure& pair = figures.pairs[std::size_t(row)];
        const QString name = QString::fromStdString(pairName(pair));
        if (QTableWidgetItem* header = table_->verticalHeaderItem(row)) {
            if (header->text() != name)
                header->setText(name);
        } else
            table_->setVerticalHeaderItem(row, new QTableWidgetItem(name));
        setCell(row, kColors, QString::fromStdString(pairColors(pair, figures)));
        setCell(row, kSample, QStringLiteral("Sample"));
        QTableWidgetItem* sample = table_->item(row, kSample);
        // The word in the one colour on the other; over the picture, on its pixel of the lowest ratio.
        if (sample->foreground().color() != toQColor(pair.foregroundColor))
            sample->setForeground(toQColor(pair.foregroundColor));
        if (sample->background().color() != toQColor(pair.groundColor))
            sample->setBackground(toQColor(pair.groundColor));
        setCell(row, kRatio, QString::fromStdString(shownRatio(pair.ratio)));
        setCell(row, kVerdict, QString::fromStdString(pairVerdict(pair)));
    }
}

}  // namespace tintwell
