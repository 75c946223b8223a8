#pragma once

// The one way the program reaches the desktop: clipboard, default printer, text prompt, screen and
// windows. No operation reports an error to its caller; where the desktop cannot do its part, the
// operation does what it can and returns. A document that could not be printed is told, later, to
// whoever watches for print failures.

#include "model/picture_pixels.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>
#include <array>
#include <cstddef>
#include <functional>
#include <optional>

class QDropEvent;
class QMimeData;
class QObject;

namespace tintwell {

// The program's four windows. Each exists at most once.
enum class Form { Splash, frmRudezavi, frmAbout, frmHelp };

// Every window, in the order of Form, with the object name its widget carries.
struct FormEntry {
    Form form;
    const char* name;
};
inline constexpr std::array<FormEntry, 4> kForms{{{Form::Splash, "Splash"},
                                                  {Form::frmRudezavi, "frmRudezavi"},
                                                  {Form::frmAbout, "frmAbout"},
                                                  {Form::frmHelp, "frmHelp"}}};
static_assert([] {
    for (std::size_t index = 0; index < kForms.size(); ++index) {
        if (kForms[index].form != static_cast<Form>(index))
            return false;
    }
    return true;
}());

constexpr const char* formName(Form form) { return kForms[static_cast<std::size_t>(form)].name; }

// Sizes in twips.
struct TwipSize {
    float width = 0;
    float height = 0;
    friend bool operator==(const TwipSize&, const TwipSize&) = default;
};

// The colour of one pixel that the user picks anywhere on the screen.
struct ScreenPick {
    enum class Outcome { Picked, Cancelled, Unavailable };
    Outcome outcome = Outcome::Unavailable;
    QColor color;  // valid when Picked
};

// The longest clipboard text read, in bytes as the clipboard's owner gives them.
inline constexpr qsizetype kLongestClipboardText = qsizetype(1) << 20;

// What a read of the clipboard's plain text found.
struct ClipboardText {
    // Read: the text, empty when the clipboard holds none. TooLong: longer than
    // kLongestClipboardText, and not read. NoAnswer: the clipboard's owner did not give it in time.
    enum class Outcome { Read, TooLong, NoAnswer };
    Outcome outcome = Outcome::NoAnswer;
    QByteArray text;  // UTF-8
};

// What a read of the clipboard's picture found.
struct ClipboardPicture {
    // NoAnswer: the clipboard's owner did not give it in time.
    enum class Outcome { Read, NoPicture, NoAnswer };
    Outcome outcome = Outcome::NoAnswer;
    QImage shown;          // when Read: the whole picture stretched to the size asked for
    PicturePixels pixels;  // when Read: how many of the picture's pixels have each colour
};

// What a drop target takes, by which the formats read from a drop are chosen: a colour (as colour
// tools exchange it, or as text), a text, or a picture (image data, or a local picture file).
enum class DropKind { Color, Text, Picture };

// How the data of a drop was read. TextTooLong: a text longer than kLongestClipboardText, not read.
// NoAnswer: the program the drop came from did not give it in time.
enum class DropRead { Taken, TextTooLong, NoAnswer };

// Why a document ended with EndPrintDocument() was not printed: there is no printer to take it, the
// printer would not take it, or it took the job and then stopped, before all of it had arrived or
// before it was printed.
enum class PrintFailure { NoPrinter, Refused, Interrupted };

class DesktopServices {
public:
    virtual ~DesktopServices() = default;

    // Empties the clipboard of every format.
    virtual void ClearClipboard() = 0;
    // The clipboard then holds this plain text alone.
    virtual void SetClipboardText(const QString& text) = 0;
    // Asks no format: reads whatever picture the clipboard holds, in any format and of any size, and
    // returns without waiting for it. done is given the picture once, on context's thread, maybe
    // before this returns, unless context is gone or another picture read has started meanwhile,
    // which cancels this one.
    virtual void GetClipboardPicture(QObject* context, QSize shownSize, std::function<void(ClipboardPicture)> done) = 0;

    // The next line of the print document, possibly empty.
    virtual void PrintLine(const QString& text) = 0;
    // The lines since the last end leave as one print job on the default printer.
    virtual void EndPrintDocument() = 0;

    // A modal prompt with an empty entry field: the text entered, or empty on cancel.
    virtual QString AskText(const QString& prompt, const QString& title) = 0;

    // The whole screen's width and height; on a desktop of several monitors, the primary monitor is
    // the screen.
    virtual TwipSize ScreenSize() = 0;
    // The window's outer width and height, border included.
    virtual TwipSize FormSize(Form form) = 0;
    // Moves the window's outer top-left corner to this place measured from the screen's top-left
    // corner; its size is left alone.
    virtual void MoveForm(Form form, int left, int top) = 0;

    // Builds the window if it is not loaded (its Load runs to the end first) and shows it as
    // designed; a window that is open is only brought to the front. Returns without waiting.
    virtual void ShowForm(Form form) = 0;
    // Hides and destroys the window; safe from inside one of the window's own handlers.
    virtual void CloseForm(Form form) = 0;

    // Beyond the design's operations: what the program's additions need of the desktop.

    // Reads the clipboard's plain text and returns without waiting for it: done is given the text
    // once, on context's thread, maybe before this returns, unless context is gone.
    virtual void GetClipboardText(QObject* context, std::function<void(ClipboardText)> done) = 0;

    // A modal prompt whose entry field holds the text, all of it selected, in the font of the window
    // that asks: the text as the user left it, or nothing when they cancelled.
    virtual std::optional<QString> EditText(const QString& prompt, const QString& title, const QString& text) = 0;

    // Lets the user pick a pixel's colour anywhere on the screen and returns once they have (or
    // cancelled); modal, like AskText: windows closed meanwhile outlive the caller's handler.
    virtual ScreenPick PickScreenColor() = 0;

    // From now on, every ended document that is not printed is reported to listener, later, on
    // context's thread; a new call replaces the listener; nothing is reported once context is gone.
    virtual void WatchPrintFailures(QObject* context, std::function<void(PrintFailure)> listener) = 0;

    // Lets the user drag an opaque colour out of source, onto this program's controls or another
    // program's, and returns once it is dropped or the drag is cancelled; modal, like AskText. The
    // colour goes as application/x-color, as colour tools exchange it, and as the text #RRGGBB.
    virtual void DragColor(QObject* source, const QColor& color) = 0;

    // Reads the data of a drop on the program, of the kind, and gives it to use before the drop is
    // answered. Data this program holds is used at once; another program's is read beside the
    // window, which goes on taking events meanwhile, with the one deadline of a clipboard read;
    // modal, like AskText. use is called only when the data was Taken.
    virtual DropRead TakeDrop(const QDropEvent& drop, DropKind kind,
                              const std::function<void(const QMimeData&)>& use) = 0;

    // Reads the picture dropped on the program, image data in any format or a local picture file,
    // as GetClipboardPicture reads the clipboard's: done is called later, on context's thread,
    // unless context is gone or another picture read has started meanwhile.
    virtual void GetDroppedPicture(QObject* context, const QMimeData& dropped, QSize shownSize,
                                   std::function<void(ClipboardPicture)> done) = 0;

protected:
    DesktopServices() = default;
    DesktopServices(const DesktopServices&) = default;
    DesktopServices& operator=(const DesktopServices&) = default;
};

}  // namespace tintwell
