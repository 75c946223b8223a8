/*
 * Stands in for the desktop in tests: an operation is logged by name with its arguments as text,
 * then answered from fields the test has set. Clipboard reads and dropped pictures work out their
 * answer at once and pass it through one shared gate, which either calls back immediately or
 * queues the callback until the test releases it. Print failures take a separate path, through the
 * event loop to the last registered listener.
 */
#include "recording_desktop_services.h"

#include "platform/picture_decoding.h"

#include <QDropEvent>
#include <QMetaObject>
#include <QMimeData>
#include <QObject>

namespace tintwell::testing {

QList<RecordingDesktopServices::Call> RecordingDesktopServices::callsOf(const QString& name) const
{
    QList<Call> matching;
    for (const Call& call : calls) {
        if (call.name == name)
            matching.append(call);
    }
    return matching;
}

QString RecordingDesktopServices::formName(Form form) { return QString::fromLatin1(tintwell::formName(form)); }

void RecordingDesktopServices::ClearClipboard() { record(QStringLiteral("ClearClipboard")); }

void RecordingDesktopServices::SetClipboardText(const QString& text)
{
    record(QStringLiteral("SetClipboardText"), {text});
}

// The parameter hides the method of the same name, so the else branch calls the callback, not this
// method again. A held callback keeps its context in a QPointer, which turns null if the object is
// destroyed meanwhile.
void RecordingDesktopServices::answer(QObject* context, std::function<void()> answer)
{
    if (clipboardHeld)
        heldAnswers_.append({context, std::move(answer)});
    else
        answer();
}

void RecordingDesktopServices::releaseClipboard()
{
    // The list is emptied before the first callback runs, so a callback that starts another read
    // appends to a fresh list, not to the one being walked. clipboardHeld is left as it was: while
    // it stays set, such new reads wait for the next release. Answers whose context has gone are
    // dropped.
    for (const auto& [context, answer] : std::exchange(heldAnswers_, {})) {
        if (context)
            answer();
    }
}

void RecordingDesktopServices::GetClipboardPicture(QObject* context, QSize shownSize,
                                                   std::function<void(ClipboardPicture)> done)
{
    record(QStringLiteral("GetClipboardPicture"),
           {QStringLiteral("%1x%2").arg(shownSize.width()).arg(shownSize.height())});
    // The picture is fixed when the read is made, so changing clipboardPicture while the answer is
    // held does not alter it.
    ClipboardPicture picture = clipboardOwnerSilent ? ClipboardPicture{} : keepPicture(clipboardPicture, shownSize);
    answer(context, [done = std::move(done), picture = std::move(picture)] { done(picture); });
}

DropRead RecordingDesktopServices::TakeDrop(const QDropEvent& drop, DropKind kind,
                                            const std::function<void(const QMimeData&)>& use)
{
    // Indexed by the numeric value of kind, so the names must keep the order of DropKind.
    constexpr const char* kKinds[] = {"Color", "Text", "Picture"};
    record(QStringLiteral("TakeDrop"), {QLatin1String(kKinds[static_cast<int>(kind)])});
    // Stands in for a drop without data, so that use can be given a reference in either case.
    const QMimeData nothing;
    if (dropRead == DropRead::Taken)
        use(drop.mimeData() ? *drop.mimeData() : nothing);
    return dropRead;
}

void RecordingDesktopServices::GetDroppedPicture(QObject* context, const QMimeData& dropped, QSize shownSize,
                                                 std::function<void(ClipboardPicture)> done)
{
    record(QStringLiteral("GetDroppedPicture"),
           {QStringLiteral("%1x%2").arg(shownSize.width()).arg(shownSize.height())});
    // Read before returning, so the dropped data need not outlive this call even when the answer
    // is held. Data without an image gives a null QImage and the outcome NoPicture.
    const QImage picture = qvariant_cast<QImage>(dropped.imageData());
    ClipboardPicture kept = picture.isNull() ? ClipboardPicture{ClipboardPicture::Outcome::NoPicture, {}, {}}
                                             : keepPicture(picture, shownSize);
    answer(context, [done = std::move(done), kept = std::move(kept)] { done(kept); });
}

void RecordingDesktopServices::PrintLine(const QString& text) { record(QStringLiteral("PrintLine"), {text}); }

void RecordingDesktopServices::EndPrintDocument() { record(QStringLiteral("EndPrintDocument")); }

QString RecordingDesktopServices::AskText(const QString& prompt, const QString& title)
{
    record(QStringLiteral("AskText"), {prompt, title});
    return askTextAnswer;
}

TwipSize RecordingDesktopServices::ScreenSize()
{
    record(QStringLiteral("ScreenSize"));
    return screenSize;
}

TwipSize RecordingDesktopServices::FormSize(Form form)
{
    record(QStringLiteral("FormSize"), {formName(form)});
    // A form the test has given no size gets a default-constructed TwipSize.
    return formSizes.value(form);
}

void RecordingDesktopServices::MoveForm(Form form, int left, int top)
{
    record(QStringLiteral("MoveForm"), {formName(form), QString::number(left), QString::number(top)});
}

void RecordingDesktopServices::ShowForm(Form form) { record(QStringLiteral("ShowForm"), {formName(form)}); }

void RecordingDesktopServices::CloseForm(Form form) { record(QStringLiteral("CloseForm"), {formName(form)}); }

void RecordingDesktopServices::GetClipboardText(QObject* context, std::function<void(ClipboardText)> done)
{
    record(QStringLiteral("GetClipboardText"));
    const QByteArray text = clipboardText.toUtf8();
    // Silence is tested first and wins over any text. The limit counts UTF-8 bytes, not
    // characters: an é takes two. A text of exactly the limit is still read.
    const ClipboardText pasted = clipboardOwnerSilent ? ClipboardText{}
                                 : text.size() > kLongestClipboardText
                                     ? ClipboardText{ClipboardText::Outcome::TooLong, {}}
                                     : ClipboardText{ClipboardText::Outcome::Read, text};
    answer(context, [done = std::move(done), pasted] { done(pasted); });
}

std::optional<QString> RecordingDesktopServices::EditText(const QString& prompt, const QString& title,
                                                          const QString& text)
{
    record(QStringLiteral("EditText"), {prompt, title, text});
    return editTextAnswer;
}

ScreenPick RecordingDesktopServices::PickScreenColor()
{
    record(QStringLiteral("PickScreenColor"));
    return screenPick;
}

void RecordingDesktopServices::DragColor(QObject* source, const QColor& color)
{
    // The colour is logged without its alpha and in capitals: red 255, green 128, blue 0 becomes
    // #FF8000.
    record(QStringLiteral("DragColor"), {source->objectName(), color.name(QColor::HexRgb).toUpper()});
}

void RecordingDesktopServices::WatchPrintFailures(QObject* context, std::function<void(PrintFailure)> listener)
{
    // A later watcher replaces the earlier one.
    printFailureContext_ = context;
    printFailureListener_ = std::move(listener);
}

void RecordingDesktopServices::failPrint(PrintFailure failure)
{
    // The queued call carries its own copy of the listener, so a watcher registered afterwards
    // does not change who hears of this failure. Qt discards the call if the context is destroyed
    // before it is delivered.
    if (printFailureContext_ && printFailureListener_) {
        QMetaObject::invokeMethod(
            printFailureContext_, [listener = printFailureListener_, failure] { listener(failure); },
            Qt::QueuedConnection);
    }
}

}  // namespace tintwell::testing
