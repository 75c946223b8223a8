#pragma once

#include "platform/desktop_services.h"

#include <QImage>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace tintwell::testing {

// A DesktopServices that does nothing on the desktop: it records every call with its arguments
// and answers from values the test sets.
class RecordingDesktopServices final : public DesktopServices {
public:
    struct Call {
        QString name;
        QStringList args;
        friend bool operator==(const Call&, const Call&) = default;
    };

    // Answers.
    QString askTextAnswer;
    QImage clipboardPicture;
    TwipSize screenSize{19200, 15360};
    QMap<Form, TwipSize> formSizes;

    QList<Call> calls;

    // The calls of one operation, in order.
    QList<Call> callsOf(const QString& name) const;
    void clear() { calls.clear(); }

    static QString formName(Form form);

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
    void record(const QString& name, QStringList args = {}) { calls.append({name, std::move(args)}); }
};

}  // namespace tintwell::testing
