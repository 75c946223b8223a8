#include "ui/frmReadability.h"

#include "model/contrast.h"
#include "ui/controls.h"

#include <QHeaderView>
#include <QMoveEvent>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWindow>
#include <array>
#include <utility>

namespace tintwell {

namespace {

enum Column { kColors, kSample, kRatio, kVerdict };

const std::array<QString, 4> kHeaders{QStringLiteral("Colours"), QStringLiteral("Sample"), QStringLiteral("Ratio"),
                                      QStringLiteral("Verdict")};
const QString kSampleText = QStringLiteral("Sample");

// The longest text of each column, and of the rows' names, by which the table is as wide as it
// ever needs to be: it keeps its shape while a bar is dragged and when a picture adds its rows.
struct Longest {
    std::array<QString, 4> cells;
    QString rowName;
};

Longest longestTexts()
{
    const PageReadability nothingSet = readabilityOf(PageColors{}, nullptr);
    const PairFigure widest{.foreground = ColorRole::Vlink,
                            .ground = Ground::Picture,
                            .ratio = 21.0,
                            .percentUnder = 100};
    return {{QString::fromStdString(pairColors(nothingSet.pairs.front(), nothingSet)), kSampleText,
             QString::fromStdString(shownRatio(widest.ratio)), QString::fromStdString(pairVerdict(widest))},
            QString::fromStdString(pairName(widest))};
}

// The space a cell leaves about its text, beside the style's own margin.
constexpr int kCellPadding = 12;

QColor toQColor(ColorValue value) { return tintwell::toQColor(channelsOf(value)); }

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
    table_->setColumnCount(int(kHeaders.size()));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    const Longest longest = longestTexts();
    for (std::size_t column = 0; column < kHeaders.size(); ++column) {
        table_->setHorizontalHeaderItem(int(column), new QTableWidgetItem(kHeaders[column]));
        const int textWidth = std::max(table_->fontMetrics().horizontalAdvance(longest.cells[column]),
                                       table_->horizontalHeader()->fontMetrics().horizontalAdvance(kHeaders[column]));
        table_->setColumnWidth(int(column), textWidth + kCellPadding);
    }
    table_->verticalHeader()->setFixedWidth(table_->verticalHeader()->fontMetrics().horizontalAdvance(longest.rowName)
                                            + kCellPadding);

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

QWidget* frmReadability::figuresView() const { return table_; }

void frmReadability::placeAtTheScreensRightEdge()
{
    adjustSize();
    const QRect area = mainWindow_.screen()->availableGeometry();
    // Its own frame is not known before it is first shown; the main window's, drawn by the same
    // window manager, stands in for it.
    const int frameWidth = mainWindow_.frameGeometry().width() - mainWindow_.width();
    move(area.right() + 1 - width() - frameWidth, area.top());
    framePending_ = true;
}

void frmReadability::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    keepToTheRightEdge();
}

void frmReadability::keepToTheRightEdge()
{
    if (!framePending_ || !windowHandle() || windowHandle()->frameMargins().isNull())
        return;
    framePending_ = false;
    const int overshoot = frameGeometry().right() - mainWindow_.screen()->availableGeometry().right();
    // A frame wider than the guess runs past the edge; it is brought back within the screen.
    if (overshoot > 0)
        move(pos() - QPoint(overshoot, 0));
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
        setCell(row, kSample, kSampleText);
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
