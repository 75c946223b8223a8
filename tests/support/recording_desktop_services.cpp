#include "recording_desktop_services.h"

#include <QMetaObject>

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

QImage RecordingDesktopServices::GetClipboardPicture()
{
    record(QStringLiteral("GetClipboardPicture"));
    return clipboardPicture;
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
    return formSizes.value(form);
}

void RecordingDesktopServices::MoveForm(Form form, int left, int top)
{
    record(QStringLiteral("MoveForm"), {formName(form), QString::number(left), QString::number(top)});
}

void RecordingDesktopServices::ShowForm(Form form) { record(QStringLiteral("ShowForm"), {formName(form)}); }

void RecordingDesktopServices::CloseForm(Form form) { record(QStringLiteral("CloseForm"), {formName(form)}); }

QString RecordingDesktopServices::GetClipboardText()
{
    record(QStringLiteral("GetClipboardText"));
    return clipboardText;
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

void RecordingDesktopServices::WatchPrintFailures(QObject* context, std::function<void(PrintFailure)> listener)
{
    printFailureContext_ = context;
    printFailureListener_ = std::move(listener);
}

void RecordingDesktopServices::failPrint(PrintFailure failure)
{
    if (printFailureContext_ && printFailureListener_) {
        QMetaObject::invokeMethod(
            printFailureContext_, [listener = printFailureListener_, failure] { listener(failure); },
            Qt::QueuedConnection);
    }
}

}  // namespace tintwell::testing
