#pragma once

#include "platform/desktop_services.h"

#include <QImage>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>

namespace tintwell::testing {

// A DesktopServices that does nothing on the desktop: it records every call with its arguments
// and answers from values the test sets. Watching for print failures is not recorded as a call: a
// test makes a failure with failPrint. The clipboard's reads answer before they return, or, while
// clipboardHeld is set, once releaseClipboard() is called, so that a test can watch the window
// while a read is under way.
class RecordingDesktopServices final : public DesktopServices {
public:
    struct Call {
        QString name;
        QStringList args;
        friend bool operator==(const Call&, const Call&) = default;
    };

    // Answers.
    QString askTextAnswer;
    QImage clipboardPicture;  // none when null
    // Whether the clipboard's owner answers no read; else a text longer than the real services read
    // is refused as too long.
    bool clipboardOwnerSilent = false;
    bool clipboardHeld = false;
    TwipSize screenSize{19200, 15360};
    QMap<Form, TwipSize> formSizes;
    QString clipboardText;
    ScreenPick screenPick;
    std::optional<QString> editTextAnswer;  // nothing: the prompt is cancelled
    DropRead dropRead = DropRead::Taken;    // how a drop's data is read

    QList<Call> calls;

    // The calls of one operation, in order.
    QList<Call> callsOf(const QString& name) const;
    void clear() { calls.clear(); }

    static QString formName(Form form);

    // Reports a document that was not printed to the watcher, as the real services do: later, on
    // the context's thread, and not at all once the context is gone.
    void failPrint(PrintFailure failure);
    // Gives the reads held back their answers, in order.
    void releaseClipboard();

    void ClearClipboard() override;
    void SetClipboardText(const QString& text) override;
    void GetClipboardPicture(QObject* context, QSize shownSize, std::function<void(ClipboardPicture)> done) override;
    void PrintLine(const QString& text) override;
    void EndPrintDocument() override;
    QString AskText(const QString& prompt, const QString& title) override;
    TwipSize ScreenSize() override;
    TwipSize FormSize(Form form) override;
    void MoveForm(Form form, int left, int top) override;
    void ShowForm(Form form) override;
    void CloseForm(Form form) override;
    void GetClipboardText(QObject* context, std::function<void(ClipboardText)> done) override;
    std::optional<QString> EditText(const QString& prompt, const QString& title, const QString& text) override;
    ScreenPick PickScreenColor() override;
    void DragColor(QObject* source, const QColor& color) override;
    DropRead TakeDrop(const QDropEvent& drop, DropKind kind, const std::function<void(const QMimeData&)>& use) override;
    // A dropped picture is the image the data holds, if any, answered as the clipboard's is.
    void GetDroppedPicture(QObject* context, const QMimeData& dropped, QSize shownSize,
                           std::function<void(ClipboardPicture)> done) override;
    void WatchPrintFailures(QObject* context, std::function<void(PrintFailure)> listener) override;

private:
    void record(const QString& name, QStringList args = {}) { calls.append({name, std::move(args)}); }
    void answer(QObject* context, std::function<void()> answer);

    QPointer<QObject> printFailureContext_;
    std::function<void(PrintFailure)> printFailureListener_;
    QList<std::pair<QPointer<QObject>, std::function<void()>>> heldAnswers_;
};

}  // namespace tintwell::testing
