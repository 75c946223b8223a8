#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace tintwell {

// What a clipboard gave for one format.
struct ClipboardData {
    // Refused: the owner gave nothing for the format. TooLong: more bytes than asked for at most, not
    // read. NoAnswer: the owner did not answer in time, or went away or gave the clipboard up during
    // the transfer.
    enum class Outcome { Taken, Refused, TooLong, NoAnswer };
    Outcome outcome = Outcome::NoAnswer;
    QByteArray bytes;
};

// What the clipboard's owner offers, asked format by format: each look is a request of its own to
// another program.
class ClipboardOffer {
public:
    virtual ~ClipboardOffer() = default;

    // The formats offered, by their names; empty when nobody owns the clipboard or its owner offers
    // none; nullopt when the owner did not answer.
    virtual std::optional<QStringList> formats() = 0;
    // The owner's data in one of its formats, if it has at most longest bytes.
    virtual ClipboardData fetch(const QString& format, qsizetype longest) = 0;

protected:
    ClipboardOffer() = default;
    ClipboardOffer(const ClipboardOffer&) = default;
    ClipboardOffer& operator=(const ClipboardOffer&) = default;
};

}  // namespace tintwell
