#pragma once

#include "platform/desktop_services.h"
#include "platform/form_registry.h"
#include "platform/line_printer.h"

namespace tintwell {

// The desktop services on a real Qt desktop. A clipboard picture comes cut down to at most
// kLargestClipboardPicture per side; a print job leaves on a thread of its own, so no window waits
// for the printing system.
class QtDesktopServices final : public DesktopServices {
public:
    QtDesktopServices();

    // Tells the services how to build a window the first time it is shown.
    void RegisterForm(Form form, FormFactory factory);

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

private:
    FormRegistry forms_{*this};
    LinePrinter printer_;
};

}  // namespace tintwell
