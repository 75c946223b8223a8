#pragma once

#include "platform/background_task.h"
#include "platform/desktop_services.h"
#include "platform/form_registry.h"
#include "platform/line_printer.h"

#include <QPointer>
#include <memory>
#include <vector>

namespace tintwell {

class X11DropTime;

// The desktop services on a real Qt desktop. No window waits for another program: on X11 the
// clipboard and other programs' drops are read on an X connection of their own, beside the
// windows, with one deadline for the whole read (elsewhere Qt reads them, on the window's thread);
// a picture decodes beside
// the windows; a print job leaves on a thread of its own. A colour is picked from the screen directly on X11 and
// through the desktop portal on Wayland, by the picker's module, loaded on the first pick; elsewhere picking is
// unavailable. A print failure is told to whoever watched when its document was ended.
class QtDesktopServices final : public DesktopServices {
public:
    QtDesktopServices();
    ~QtDesktopServices() override;
    QtDesktopServices(const QtDesktopServices&) = delete;
    QtDesktopServices& operator=(const QtDesktopServices&) = delete;

    // Tells the services how to build a window the first time it is shown.
    void registerForm(Form form, FormFactory factory);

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
    void WatchPrintFailures(QObject* context, std::function<void(PrintFailure)> listener) override;
    void DragColor(QObject* source, const QColor& color) override;
    DropRead TakeDrop(const QDropEvent& drop, DropKind kind, const std::function<void(const QMimeData&)>& use) override;
    void GetDroppedPicture(QObject* context, const QMimeData& dropped, QSize shownSize,
                           std::function<void(ClipboardPicture)> done) override;

private:
    // The work of decoding the picture the data offers, taken from it here, beside the window.
    static std::function<ClipboardPicture(std::stop_token)> pictureWork(const QMimeData* offered, QSize shownSize);
    // The prompt's answer, or nothing when cancelled; in the asking window's font if told so.
    std::optional<QString> prompt(const QString& prompt, const QString& title, const QString& text,
                                  bool inAskingWindowsFont);

    struct PrintFailureWatch {
        QPointer<QObject> context;
        std::function<void(PrintFailure)> listener;
    };

    template <class Result>
    BackgroundTask& startTask(QObject* context, std::function<Result(std::stop_token)> work,
                              std::function<void(Result)> done);
    void startImport(QObject* context, std::function<ClipboardPicture(std::stop_token)> work,
                     std::function<void(ClipboardPicture)> done);

    FormRegistry forms_{*this};
    LinePrinter printer_;
    PrintFailureWatch printFailureWatch_;
    // The reads and decodings under way, and those cancelled that have not yet ended; the import's
    // own, which a new import cancels.
    std::vector<std::unique_ptr<BackgroundTask>> tasks_;
    BackgroundTask* import_ = nullptr;
    // On X11: the time of the last drop of another program's, for reading its data.
    std::unique_ptr<X11DropTime> dropTime_;
};

}  // namespace tintwell
