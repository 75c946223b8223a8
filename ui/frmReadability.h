#pragma once

#include "model/page_readability.h"

#include <QWidget>

namespace tintwell {

class FiguresTable;

// A tool window of the main window with every figure of the page's readability, one row per pair:
// a sample of the pair, its ratio and its verdict. It follows the page as the user works, and
// stays where the user leaves it for as long as the main window lives.
class frmReadability final : public QWidget {
    Q_OBJECT
public:
    // In the main window's font, above it, closed with it.
    explicit frmReadability(QWidget& mainWindow);

    // Shows the window and brings it to the front: the first time at the right edge of the screen
    // the main window is on, at its top, afterwards where it was.
    void open();

    void showFigures(const PageReadability& figures);

    // The table of figures, which takes the focus and so can open a menu from the keyboard.
    QWidget* figuresView() const;

protected:
    void moveEvent(QMoveEvent* event) override;

private:
    void placeAtTheScreensRightEdge();
    // Once the window manager has framed the window, its frame's right edge is put on the screen's.
    void keepToTheRightEdge();
    void setCell(int row, int column, const QString& text);

    QWidget& mainWindow_;
    FiguresTable* table_;
    bool placed_ = false;
    bool framePending_ = false;
};

}  // namespace tintwell
