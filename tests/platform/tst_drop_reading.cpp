// What a drop target takes from another program's drop: each format asked once, in the order
// the kind of target prefers, and the result read back as Qt's drop data is.

#include "platform/drop_reading.h"

#include <QBuffer>
#include <QColor>
#include <QMimeData>
#include <QTest>
#include <QUrl>

using tintwell::ClipboardData;
using tintwell::DropKind;
using tintwell::DropRead;

namespace {

// A drop's offer as the tests script it: each format's answer, and what was asked.
class ScriptedOffer final : public tintwell::ClipboardOffer {
public:
    // A format's answer; a format of no answer is listed but refused.
    QMap<QString, ClipboardData> answers;
    bool listsFormats = true;  // else its owner does not answer at all
    QStringList asked;

    std::optional<QStringList> formats() override
    {
        if (!listsFormats)
            return std::nullopt;
        return answers.keys();
    }
    ClipboardData fetch(const QString& format, qsizetype longest) override
    {
        asked << format;
        const ClipboardData answer = answers.value(format, {ClipboardData::Outcome::Refused, {}});
        if (answer.outcome == ClipboardData::Outcome::Taken && answer.bytes.size() > longest)
            return {ClipboardData::Outcome::TooLong, {}};
        return answer;
    }
};

ClipboardData taken(const QByteArray& bytes) { return {ClipboardData::Outcome::Taken, bytes}; }

QByteArray colorBytes(quint16 red, quint16 green, quint16 blue, quint16 alpha)
{
    const quint16 channels[] = {red, green, blue, alpha};
    return {reinterpret_cast<const char*>(channels), sizeof channels};
}

QByteArray pngOf(QColor color)
{
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(color);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return png;
}

}  // namespace

class tst_drop_reading : public QObject {
    Q_OBJECT

private slots:
    void aColourComesAsColourToolsGiveIt();
    void aTextComesInTheFirstTextFormat();
    void aPictureComesAsALocalFileElseAsItsBytes();
    void aDropThatDoesNotComeIsToldWhy_data();
    void aDropThatDoesNotComeIsToldWhy();
};

void tst_drop_reading::aColourComesAsColourToolsGiveIt()
{
    ScriptedOffer offer;
    offer.answers = {{QStringLiteral("application/x-color"), taken(colorBytes(0x1E1E, 0x9090, 0xFFFF, 0xFFFF))},
                     {QStringLiteral("UTF8_STRING"), taken("#102030")}};
    const tintwell::TakenDrop drop = tintwell::takeDrop(offer, DropKind::Color);
    QCOMPARE(drop.outcome, DropRead::Taken);
    QCOMPARE(offer.asked, QStringList{"application/x-color"});
    const auto data = tintwell::mimeDataOf(drop);
    QCOMPARE(qvariant_cast<QColor>(data->colorData()), QColor(0x1E, 0x90, 0xFF));
    QVERIFY(!data->hasText());

    // A colour of another size is no colour: the text goes instead.
    offer.answers[QStringLiteral("application/x-color")] = taken("#1E90FF");
    offer.asked.clear();
    const auto text = tintwell::mimeDataOf(tintwell::takeDrop(offer, DropKind::Color));
    QCOMPARE(offer.asked, (QStringList{"application/x-color", "UTF8_STRING"}));
    QVERIFY(!text->hasColor());
    QCOMPARE(text->text(), "#102030");
}

void tst_drop_reading::aTextComesInTheFirstTextFormat()
{
    ScriptedOffer offer;
    // Latin-1 in STRING, UTF-8 in the others; the most exact first, a refusal passed over.
    offer.answers = {{QStringLiteral("STRING"), taken("caf\xE9")},
                     {QStringLiteral("text/plain;charset=utf-8"), {ClipboardData::Outcome::Refused, {}}},
                     {QStringLiteral("TEXT"), taken("other")}};
    const auto latin1 = tintwell::mimeDataOf(tintwell::takeDrop(offer, DropKind::Text));
    QCOMPARE(latin1->text(), QString::fromUtf8("caf\xC3\xA9"));
    QCOMPARE(offer.asked, (QStringList{"text/plain;charset=utf-8", "STRING"}));

    offer.answers[QStringLiteral("UTF8_STRING")] = taken("<body text=\"#1E90FF\">\xE2\x80\x8B");
    QCOMPARE(tintwell::mimeDataOf(tintwell::takeDrop(offer, DropKind::Text))->text(),
             QString::fromUtf8("<body text=\"#1E90FF\">\xE2\x80\x8B"));
}

void tst_drop_reading::aPictureComesAsALocalFileElseAsItsBytes()
{
    ScriptedOffer offer;
    const QByteArray png = pngOf(QColor(0x20, 0x80, 0x40));
    offer.answers = {{QStringLiteral("text/uri-list"), taken("file:///tmp/sky.png\r\n")},
                     {QStringLiteral("image/png"), taken(png)}};
    const auto file = tintwell::mimeDataOf(tintwell::takeDrop(offer, DropKind::Picture));
    QCOMPARE(file->urls(), QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/tmp/sky.png"))});
    QCOMPARE(offer.asked, QStringList{"text/uri-list"});

    // A browser's picture comes with its address, which is no file here: its bytes are taken.
    offer.answers[QStringLiteral("text/uri-list")] = taken("https://example.org/sky.png\r\n");
    offer.asked.clear();
    const auto bytes = tintwell::mimeDataOf(tintwell::takeDrop(offer, DropKind::Picture));
    QCOMPARE(offer.asked, (QStringList{"text/uri-list", "image/png"}));
    QCOMPARE(bytes->data(QStringLiteral("image/png")), png);
    QVERIFY(!bytes->hasUrls());

    // Nothing of a picture: taken, and empty.
    ScriptedOffer text;
    text.answers = {{QStringLiteral("UTF8_STRING"), taken("no picture")}};
    const tintwell::TakenDrop none = tintwell::takeDrop(text, DropKind::Picture);
    QCOMPARE(none.outcome, DropRead::Taken);
    QVERIFY(none.data.isEmpty());
    QVERIFY(text.asked.isEmpty());
}

void tst_drop_reading::aDropThatDoesNotComeIsToldWhy_data()
{
    QTest::addColumn<DropKind>("kind");
    QTest::addColumn<QString>("format");  // the one format offered
    QTest::addColumn<int>("answer");      // how its owner answers for it; -1: not even its list
    QTest::addColumn<DropRead>("read");
    const int noAnswer = int(ClipboardData::Outcome::NoAnswer);
    QTest::newRow("no list") << DropKind::Color << "UTF8_STRING" << -1 << DropRead::NoAnswer;
    QTest::newRow("colour, no answer") << DropKind::Color << "application/x-color" << noAnswer << DropRead::NoAnswer;
    QTest::newRow("text, no answer") << DropKind::Text << "UTF8_STRING" << noAnswer << DropRead::NoAnswer;
    QTest::newRow("file, no answer") << DropKind::Picture << "text/uri-list" << noAnswer << DropRead::NoAnswer;
    QTest::newRow("picture, no answer") << DropKind::Picture << "image/png" << noAnswer << DropRead::NoAnswer;
    QTest::newRow("text, too long") << DropKind::Text << "UTF8_STRING" << int(ClipboardData::Outcome::TooLong)
                                    << DropRead::TextTooLong;
    QTest::newRow("colour's text, too long")
        << DropKind::Color << "UTF8_STRING" << int(ClipboardData::Outcome::TooLong) << DropRead::TextTooLong;
}

void tst_drop_reading::aDropThatDoesNotComeIsToldWhy()
{
    QFETCH(DropKind, kind);
    QFETCH(QString, format);
    QFETCH(int, answer);
    QFETCH(DropRead, read);
    ScriptedOffer offer;
    offer.listsFormats = answer >= 0;
    offer.answers = {{format, {answer >= 0 ? ClipboardData::Outcome(answer) : ClipboardData::Outcome::NoAnswer, {}}}};
    const tintwell::TakenDrop drop = tintwell::takeDrop(offer, kind);
    QCOMPARE(drop.outcome, read);
    QVERIFY(drop.data.isEmpty());
    // Asked once, and not again after it did not answer.
    QCOMPARE(offer.asked, answer >= 0 ? QStringList{format} : QStringList());
}

QTEST_MAIN(tst_drop_reading)
#include "tst_drop_reading.moc"
