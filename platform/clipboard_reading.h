#pragma once

#include "platform/clipboard_offer.h"
#include "platform/desktop_services.h"

#include <QImage>

class QMimeData;

namespace tintwell {

// The clipboard's plain text, in the first text format its owner offers.
ClipboardText readClipboardText(ClipboardOffer& offer);

// What an import takes from the clipboard before it decodes anything.
struct EncodedPicture {
    // Taken: the bytes of the first picture format whose picture shows its size. NotEncoded: no
    // picture format is offered. NoPicture: nothing offered decodes. NoAnswer: the owner did not
    // give what it was asked for in time.
    enum class Outcome { Taken, NotEncoded, NoPicture, NoAnswer };
    Outcome outcome = Outcome::NoAnswer;
    QByteArray bytes;
    QStringList formats;  // what the owner offers
    QString format;       // when Taken: the one the bytes are in
};
EncodedPicture takeEncodedPicture(ClipboardOffer& offer);
// Tells whoever looks into it why an import found no picture.
void logNoPicture(const QStringList& formats);

// What this program's own clipboard object offers: the clipboard of a platform where reading it
// waits on the window's thread anyway, or where it is this program's memory.
class MimeDataOffer final : public ClipboardOffer {
public:
    explicit MimeDataOffer(const QMimeData* offered) : offered_(offered) {}
    std::optional<QStringList> formats() override;
    ClipboardData fetch(const QString& format, qsizetype longest) override;

private:
    const QMimeData* offered_;
};

}  // namespace tintwell
