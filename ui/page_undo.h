#pragma once

#include "model/page_code.h"
#include "model/page_colors.h"
#include "model/page_history.h"

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace tintwell {

// Undo and Redo of a window's page, by their keys from any of its controls. Every change of the
// page is one step: a move of a role's bars from the press of a key or button to its settling, or
// one command. A step keeps the page before and after it, and Undo and Redo show those again the
// way every change comes in.
class PageUndo final : public QObject {
    Q_OBJECT
public:
    // How the window's page is read and shown, and how the user is told what was done.
    struct Window {
        std::function<PageColors()> pageShown;
        std::function<void(const PageColors&)> showPage;
        std::function<void(const QString&)> tell;
    };

    // The page starts as the window opens: nothing set.
    PageUndo(QWidget& window, Window page);

    // A role's bars have settled after the user moved them: what they changed since the last step is
    // the next.
    void settled(ColorRole role);
    // The bars' last settling was none: a held key goes on, and its move stays one step.
    void heldOn();
    // Shows the page as one step, named by what it changes ("Text Color", "page colours").
    void change(const QString& subject, const PageColors& page);

    void undo();
    void redo();
    bool canUndo() const { return history_.canUndo(); }
    bool canRedo() const { return history_.canRedo(); }

    static QList<QKeySequence> undoKeys();
    static QList<QKeySequence> redoKeys();

private:
    // Shows the page with no step made of the settling it causes.
    void show(const PageColors& page);
    // Shows the step's page before or after it, and tells what was done, or that nothing was.
    void walk(const std::optional<PageStep>& step, PageColors PageStep::*page, const QString& none,
              const QString& done);

    Window window_;
    PageHistory history_;
    // The page as of the end of the last step.
    PageColors settledPage_;
    bool showing_ = false;
};

}  // namespace tintwell
