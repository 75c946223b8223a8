#pragma once

#include "platform/desktop_services.h"
#include "platform/form_registry.h"
#include "platform/line_printer.h"

#include <QPointer>

namespace tintwell {

// The desktop services on a real Qt desktop. A clipboard picture comes cut down to at most
// kLargestClipboardPicture per side; a print job leaves on a thread of its own, so no window waits
// for the printing system. A colour is picked from the screen directly on X11 and through the
// desktop portal on Wayland, by the picker's module, loaded on the first pick; elsewhere picking
// is unavailable. A print failure is told to whoever watched when its document was ended.
class QtDesktopServices final : public DesktopServices {
public:
    QtDesktopServices();

    // Tells the services how to build a window the first time it is shown.
    void registerForm(Form form, FormFactory factory);

    void ClearClipboard() override;
    void SetClipboardText(const QString& text) override;
    QImage GetClipboardPicture() override;

    void PrintLine(const QString& text) override;
    void EndPrintDocument() override;

    QString AskText(const QString& prompt, const QString& title) override;

    TwipSize ScreenSize() override;
    TwipSize FormSize(Form form) override;
    void MoveForm(Form form, int left, int top) override;
    void ShowForm(Form form) override;
    void CloseForm(Form form) override;

    QString GetClipboardText() override;
    std::optional<QString> EditText(const QString& prompt, const QString& title, const QString& text) override;
    ScreenPick PickScreenColor() override;
    void WatchPrintFailures(QObject* context, std::function<void(PrintFailure)> listener) override;

private:
    // The prompt's answer, or nothing when cancelled; in the asking window's font if told so.
    std::optional<QString> prompt(const QString& prompt, const QString& title, const QString& text,
                                  bool inAskingWindowsFont);

    struct PrintFailureWatch {
        QPointer<QObject> context;
        std::function<void(PrintFailure)> listener;
    };

    FormRegistry forms_{*this};
    LinePrinter printer_;
    PrintFailureWatch printFailureWatch_;
};

}  // namespace tintwell
