/*
 * Turns changes of the page into steps of a history and walks back and forth through them. A new
 * step runs from settledPage_ to the page the window now shows, and settledPage_ then moves up to
 * that page. Pages put on the window from here go through show(), whose flag keeps settled() from
 * recording them as well.
 */
#include "ui/page_undo.h"

#include <QShortcut>
#include <QWidget>
#include <utility>

namespace tintwell {

PageUndo::PageUndo(QWidget& window, Window page) : QObject(&window), window_(std::move(page))
{
    // Heard wherever the focus is in the window.
    for (const QKeySequence& key : undoKeys())
        connect(new QShortcut(key, &window), &QShortcut::activated, this, &PageUndo::undo);
    for (const QKeySequence& key : redoKeys())
        connect(new QShortcut(key, &window), &QShortcut::activated, this, &PageUndo::redo);
}

QList<QKeySequence> PageUndo::undoKeys() { return {QKeySequence(Qt::CTRL | Qt::Key_Z)}; }

QList<QKeySequence> PageUndo::redoKeys()
{
    return {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)};
}

void PageUndo::settled(ColorRole role)
{
    if (showing_)
        return;
    PageColors page = window_.pageShown();
    history_.record({settledPage_, page, std::string(roleFacts(role).caption)});
    settledPage_ = std::move(page);
}

void PageUndo::heldOn()
{
    // With the reopened step's earlier page as the start, the next settled() records the whole
    // move, not just its last stretch.
    if (const std::optional<PageStep> reopened = history_.reopen(settledPage_))
        settledPage_ = reopened->before;
}

void PageUndo::change(const QString& subject, const PageColors& page)
{
    show(page);
    // Read back from the window, so that the step holds what is really shown, even if that differs
    // from the page passed in.
    PageColors shown = window_.pageShown();
    history_.record({settledPage_, shown, subject.toStdString()});
    settledPage_ = std::move(shown);
}

void PageUndo::show(const PageColors& page)
{
    // The old value is put back afterwards, so a nested call would not lift the outer call's
    // guard.
    const bool wasShowing = std::exchange(showing_, true);
    window_.showPage(page);
    showing_ = wasShowing;
}

void PageUndo::undo()
{
    walk(history_.undo(), &PageStep::before, QStringLiteral("Nothing to undo."), QStringLiteral("Undone: %1."));
}

void PageUndo::redo()
{
    walk(history_.redo(), &PageStep::after, QStringLiteral("Nothing to redo."), QStringLiteral("Redone: %1."));
}

// The member pointer picks the side of the step to show: before for Undo, after for Redo.
void PageUndo::walk(const std::optional<PageStep>& step, PageColors PageStep::*page, const QString& none,
                    const QString& done)
{
    if (!step) {
        window_.tell(none);
        return;
    }
    show((*step).*page);
    settledPage_ = window_.pageShown();
    window_.tell(done.arg(QString::fromStdString(step->subject)));
}

}  // namespace tintwell
