#include "clipboard_reads.h"
#include "platform/line_printer.h"
#include "platform/qt_desktop_services.h"
#include "private_cups.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMap>
#include <QMimeData>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtEndian>
#include <csignal>
#include <optional>
#include <unistd.h>
#include <zlib.h>

using tintwell::ClipboardPicture;
using tintwell::PicturePixels;
using tintwell::PrintFailure;
using tintwell::QtDesktopServices;
using tintwell::testing::awaitedPicture;

namespace {

// Every picture of the import table shows this: a left half and a right half of two colours.
constexpr QSize kPictureSize{40, 30};
// The size the import is asked to show every picture at.
constexpr QSize kShown{64, 48};
const QColor kLeftColour(200, 30, 40);
const QColor kRightColour(20, 60, 220);

QImage twoHalves(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.fillRect(0, 0, size.width() / 2, size.height(), kLeftColour);
    painter.fillRect(size.width() / 2, 0, size.width() - size.width() / 2, size.height(), kRightColour);
    return picture;
}

QByteArray encoded(const QImage& picture, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return bytes;
}

QByteArray svgHalves()
{
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\">"
                          "<rect width=\"%3\" height=\"%2\" fill=\"%4\"/><rect x=\"%3\" width=\"%3\" height=\"%2\" "
                          "fill=\"%5\"/></svg>")
        .arg(kPictureSize.width())
        .arg(kPictureSize.height())
        .arg(kPictureSize.width() / 2)
        .arg(kLeftColour.name(), kRightColour.name())
        .toUtf8();
}

void appendBigEndian(QByteArray& bytes, quint32 value)
{
    const quint32 big = qToBigEndian(value);
    bytes.append(reinterpret_cast<const char*>(&big), sizeof big);
}

void appendPngChunk(QByteArray& png, const char* kind, const QByteArray& data)
{
    const QByteArray typed = QByteArray(kind, 4) + data;
    appendBigEndian(png, quint32(data.size()));
    png.append(typed);
    appendBigEndian(png, quint32(crc32(0, reinterpret_cast<const Bytef*>(typed.constData()), uInt(typed.size()))));
}

QString jpegType() { return QStringLiteral("image/jpeg"); }

std::uint32_t rgbOf(QColor colour) { return std::uint32_t(colour.rgb()) & 0xFFFFFF; }

enum class PngSamples { Rgb, Palette };
enum class Interlace { None, Adam7 };

// The rows of a picture as a PNG stores them: all of them in order, or interlaced, pass by pass,
// each pass's rows holding the columns of that pass. Gives (row, first column, column step).
QList<std::array<int, 3>> pngRowOrder(QSize size, Interlace interlace)
{
    QList<std::array<int, 3>> order;
    if (interlace == Interlace::None) {
        for (int y = 0; y < size.height(); ++y)
            order.append({y, 0, 1});
        return order;
    }
    // Adam7: the first row, its step, the first column and its step of each pass.
    constexpr int kPasses[7][4] = {{0, 8, 0, 8}, {0, 8, 4, 8}, {4, 8, 0, 4}, {0, 4, 2, 4},
                                   {2, 4, 0, 2}, {0, 2, 1, 2}, {1, 2, 0, 1}};
    for (const auto& [firstRow, rowStep, firstColumn, columnStep] : kPasses) {
        if (firstColumn >= size.width())
            continue;
        for (int y = firstRow; y < size.height(); y += rowStep)
            order.append({y, firstColumn, columnStep});
    }
    return order;
}

// A PNG of the two halves at the given size, compressed row by row so that the test itself never
// holds the picture at full size.
QByteArray bigPng(QSize size, PngSamples samples, Interlace interlace = Interlace::None)
{
    QByteArray header;
    appendBigEndian(header, quint32(size.width()));
    appendBigEndian(header, quint32(size.height()));
    header.append(char(8)).append(char(samples == PngSamples::Rgb ? 2 : 3)).append(QByteArray(2, '\0'));
    header.append(char(interlace == Interlace::Adam7));
    QByteArray palette;
    QByteArray samplesOfRow;
    for (const QColor& colour : {kLeftColour, kRightColour}) {
        const QByteArray rgb = QByteArray(1, char(colour.red())) + char(colour.green()) + char(colour.blue());
        palette.append(rgb);
        const int pixels = size.width() / 2 + (colour == kRightColour ? size.width() % 2 : 0);
        samplesOfRow.append(samples == PngSamples::Rgb ? rgb.repeated(pixels)
                                                       : QByteArray(pixels, char(colour == kRightColour)));
    }
    const int bytesPerPixel = samples == PngSamples::Rgb ? 3 : 1;
    // Each pass's row, filter byte "none" first, by its first column and step.
    QMap<std::pair<int, int>, QByteArray> rows;
    const QList<std::array<int, 3>> order = pngRowOrder(size, interlace);
    for (const auto& [y, first, step] : order) {
        QByteArray& row = rows[{first, step}];
        if (!row.isEmpty())
            continue;
        row.append('\0');
        for (int x = first; x < size.width(); x += step)
            row.append(samplesOfRow.mid(qsizetype(x) * bytesPerPixel, bytesPerPixel));
    }
    z_stream stream{};
    deflateInit(&stream, Z_BEST_SPEED);
    QByteArray compressed;
    QByteArray chunk(1 << 16, '\0');
    for (qsizetype line = 0; line < order.size(); ++line) {
        QByteArray& row = rows[{order[line][1], order[line][2]}];
        stream.next_in = reinterpret_cast<Bytef*>(row.data());
        stream.avail_in = uInt(row.size());
        const int flush = line + 1 == order.size() ? Z_FINISH : Z_NO_FLUSH;
        do {
            stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
            stream.avail_out = uInt(chunk.size());
            deflate(&stream, flush);
            compressed.append(chunk.constData(), chunk.size() - qsizetype(stream.avail_out));
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);

    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    appendPngChunk(png, "IHDR", header);
    if (samples == PngSamples::Palette)
        appendPngChunk(png, "PLTE", palette);
    appendPngChunk(png, "IDAT", compressed);
    appendPngChunk(png, "IEND", {});
    return png;
}

// A GIF of the two halves. Qt reads GIF but does not write it; this one needs no compression: a
// clear code before every second pixel keeps every LZW code three bits wide.
QByteArray gifHalves()
{
    const int width = kPictureSize.width();
    const int height = kPictureSize.height();
    QByteArray gif("GIF89a", 6);
    gif.append(char(width)).append('\0').append(char(height)).append('\0');
    gif.append('\x81').append('\0').append('\0');  // a global table of four colours
    for (const QColor& colour : {kLeftColour, kRightColour, QColor(Qt::black), QColor(Qt::black)})
        gif.append(char(colour.red())).append(char(colour.green())).append(char(colour.blue()));
    gif.append(',').append(QByteArray(4, '\0'));
    gif.append(char(width)).append('\0').append(char(height)).append('\0').append('\0');
    gif.append('\x02');  // minimum code size: codes 0 to 3 are colours, 4 clears, 5 ends

    QByteArray codes;
    quint32 bits = 0;
    int pending = 0;
    const auto put = [&](quint32 code) {
        bits |= code << pending;
        pending += 3;
        while (pending >= 8) {
            codes.append(char(bits & 0xff));
            bits >>= 8;
            pending -= 8;
        }
    };
    for (int pixel = 0; pixel < width * height; ++pixel) {
        if (pixel % 2 == 0)
            put(4);
        put(pixel % width < width / 2 ? 0 : 1);
    }
    put(5);
    if (pending > 0)
        codes.append(char(bits & 0xff));
    for (qsizetype at = 0; at < codes.size(); at += 255) {
        const QByteArray block = codes.mid(at, 255);
        gif.append(char(block.size())).append(block);
    }
    gif.append('\0').append(';');
    return gif;
}

// A BMP header for a picture far too large for Qt's allocation limit, followed by a few bytes.
QByteArray giantBmpHeader()
{
    QByteArray bmp = encoded(twoHalves(kPictureSize), "bmp").left(54);
    const qint32 side = qToLittleEndian(qint32(30000));
    bmp.replace(18, 4, reinterpret_cast<const char*>(&side), 4);
    bmp.replace(22, 4, reinterpret_cast<const char*>(&side), 4);
    return bmp + QByteArray(64, '\x7f');
}

// Another program's clipboard whose owner goes away while the picture is transferred: its
// formats are listed, but the data comes back empty or cut short.
class VanishingOwner final : public QMimeData {
public:
    VanishingOwner(QString format, QByteArray delivered) : format_(std::move(format)), delivered_(std::move(delivered))
    {
    }
    QStringList formats() const override { return {format_}; }

protected:
    QVariant retrieveData(const QString& format, QMetaType) const override
    {
        return format == format_ ? QVariant(delivered_) : QVariant();
    }

private:
    QString format_;
    QByteArray delivered_;
};

enum class Offer { Nothing, Text, Bytes, VanishingOwner, InMemory };

void offer(Offer kind, const QString& format, const QByteArray& bytes, const QImage& inMemory)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    switch (kind) {
    case Offer::Nothing: clipboard->clear(); return;
    case Offer::Text: clipboard->setText(QStringLiteral("a tag line, no picture")); return;
    case Offer::VanishingOwner: clipboard->setMimeData(new VanishingOwner(format, bytes)); return;
    case Offer::InMemory: {
        auto* offered = new QMimeData;
        offered->setImageData(inMemory);
        clipboard->setMimeData(offered);
        return;
    }
    case Offer::Bytes: {
        auto* offered = new QMimeData;
        // Several formats are offered as a list of "type=bytes" parts, first preferred.
        for (const QString& part : format.split(QLatin1Char(','))) {
            const qsizetype at = part.indexOf(QLatin1Char('='));
            offered->setData(at < 0 ? part : part.left(at),
                             at < 0 ? bytes : QByteArray::fromBase64(part.mid(at + 1).toLatin1()));
        }
        clipboard->setMimeData(offered);
        return;
    }
    }
}

bool near(QColor seen, QColor wanted)
{
    constexpr int kTolerance = 24;  // JPEG is lossy
    return qAbs(seen.red() - wanted.red()) <= kTolerance && qAbs(seen.green() - wanted.green()) <= kTolerance
           && qAbs(seen.blue() - wanted.blue()) <= kTolerance;
}

// The watchdog's process group, its sleep included: ended with end() or, should a check fail
// first, when the test returns.
struct WatchdogGroup {
    qint64 leader = 0;
    void end()
    {
        if (leader > 0)
            ::kill(-pid_t(leader), SIGKILL);
        leader = 0;
    }
    ~WatchdogGroup() { end(); }
};

}  // namespace

class tst_faults : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void import_data();
    void import();

    void print_data();
    void print();

private:
    static QByteArray runCups(const QString& action, const QString& folder);
    QStringList jobs() const;
    void waitForJobs(qsizetype count) const;
    QString startScheduler();
    void pointAt(const QString& socket);
    qint64 schedulerPid() const;
    void printSheet(const QString& marker);

    QTemporaryDir scratch_{QDir::tempPath() + QStringLiteral("/tw-faults-XXXXXX")};
    QStringList schedulerFolders_;
    QString link_;
    std::unique_ptr<QtDesktopServices> services_;
    // One printer lives through every fault, as the program's does.
    std::unique_ptr<tintwell::LinePrinter> printer_;
    // The failures it told, in order.
    QList<PrintFailure> reported_;
};

void tst_faults::initTestCase()
{
    QVERIFY(scratch_.isValid());
    // Clients reach the scheduler through a link, so that a scheduler started later on a socket of
    // its own takes the place of one that was stopped.
    link_ = scratch_.filePath(QStringLiteral("cups.link"));
    const QString folder = startScheduler();
    QVERIFY(!folder.isEmpty());
    qputenv("CUPS_SERVER", link_.toLocal8Bit());
    services_ = std::make_unique<QtDesktopServices>();
    printer_ = std::make_unique<tintwell::LinePrinter>();
}

void tst_faults::cleanupTestCase()
{
    services_.reset();
    printer_.reset();
    // A scheduler left frozen by a failed check could not stop.
    if (const qint64 pid = schedulerPid(); pid > 0)
        ::kill(pid_t(pid), SIGCONT);
    for (const QString& folder : std::as_const(schedulerFolders_))
        runCups(QStringLiteral("stop"), folder);
}

// ----- Import -----

void tst_faults::import_data()
{
    QTest::addColumn<Offer>("kind");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QImage>("inMemory");
    // The size of the picture expected, or an invalid size for none; partial: a picture of that
    // size or none, and of its pixels those that came.
    QTest::addColumn<QSize>("expected");
    QTest::addColumn<bool>("partial");

    const QImage halves = twoHalves(kPictureSize);
    const QByteArray png = encoded(halves, "png");
    const QByteArray jpeg = encoded(halves, "jpeg");
    const QSize none;
    const QString pngType = QStringLiteral("image/png");
    const QString jpegType = QStringLiteral("image/jpeg");

    QTest::newRow("empty clipboard") << Offer::Nothing << QString() << QByteArray() << QImage() << none << false;
    QTest::newRow("text only") << Offer::Text << QString() << QByteArray() << QImage() << none << false;
    QTest::newRow("PNG") << Offer::Bytes << pngType << png << QImage() << kPictureSize << false;
    QTest::newRow("interlaced PNG") << Offer::Bytes << pngType << bigPng({37, 29}, PngSamples::Rgb, Interlace::Adam7)
                                    << QImage() << QSize(37, 29) << false;
    QTest::newRow("BMP") << Offer::Bytes << QStringLiteral("image/bmp") << encoded(halves, "bmp") << QImage()
                         << kPictureSize << false;
    QTest::newRow("JPEG") << Offer::Bytes << jpegType << jpeg << QImage() << kPictureSize << false;
    QTest::newRow("GIF") << Offer::Bytes << QStringLiteral("image/gif") << gifHalves() << QImage() << kPictureSize
                         << false;
    QTest::newRow("SVG") << Offer::Bytes << QStringLiteral("image/svg+xml") << svgHalves() << QImage() << kPictureSize
                         << false;
    QTest::newRow("picture in this program's memory")
        << Offer::InMemory << QString() << QByteArray() << halves << kPictureSize << false;
    QTest::newRow("large picture in memory")
        << Offer::InMemory << QString() << QByteArray() << twoHalves({3000, 200}) << QSize(3000, 200) << false;
    // A BMP is decoded whole by Qt's reader: at 5000 x 5000 it takes 95 MiB once, within Qt's
    // limit of 128 MiB for one picture.
    QTest::newRow("5000x5000 BMP, decoded whole")
        << Offer::Bytes << QStringLiteral("image/bmp") << encoded(twoHalves({5000, 5000}), "bmp") << QImage()
        << QSize(5000, 5000) << false;
    // At full size they would take 1.6 GB, far over Qt's limit; row by row they take one row.
    QTest::newRow("20000x20000 PNG, row by row") << Offer::Bytes << pngType << bigPng({20000, 20000}, PngSamples::Rgb)
                                                 << QImage() << QSize(20000, 20000) << false;
    QTest::newRow("20000x20000 palette PNG, row by row")
        << Offer::Bytes << pngType << bigPng({20000, 20000}, PngSamples::Palette) << QImage() << QSize(20000, 20000)
        << false;
    QTest::newRow("30000x30000 BMP, over the limit")
        << Offer::Bytes << QStringLiteral("image/bmp") << giantBmpHeader() << QImage() << none << false;
    QTest::newRow("truncated PNG") << Offer::Bytes << pngType << png.left(png.size() / 2) << QImage() << kPictureSize
                                   << true;
    QTest::newRow("PNG signature only") << Offer::Bytes << pngType << png.left(8) << QImage() << none << false;
    QTest::newRow("corrupt PNG") << Offer::Bytes << pngType << png.left(33) + QByteArray(png.size() - 33, '\x5a')
                                 << QImage() << none << true;
    QTest::newRow("truncated JPEG") << Offer::Bytes << jpegType << jpeg.left(jpeg.size() / 2) << QImage()
                                    << kPictureSize << true;
    QTest::newRow("corrupt JPEG") << Offer::Bytes << jpegType << jpeg.left(20) + QByteArray(jpeg.size() - 20, '\xa5')
                                  << QImage() << none << true;
    QTest::newRow("bytes that are no picture")
        << Offer::Bytes << pngType << QByteArray("hello") << QImage() << none << false;
    QTest::newRow("corrupt first format, good second")
        << Offer::Bytes
        << pngType + QStringLiteral("=") + QString::fromLatin1(QByteArray("garbage").toBase64())
               + QStringLiteral(",image/bmp=") + QString::fromLatin1(encoded(halves, "bmp").toBase64())
        << QByteArray() << QImage() << kPictureSize << false;
    QTest::newRow("owner gone before the transfer")
        << Offer::VanishingOwner << pngType << QByteArray() << QImage() << none << false;
    QTest::newRow("owner gone during the transfer")
        << Offer::VanishingOwner << pngType << png.left(png.size() / 3) << QImage() << kPictureSize << true;
}

void tst_faults::import()
{
    QFETCH(Offer, kind);
    QFETCH(QString, format);
    QFETCH(QByteArray, bytes);
    QFETCH(QImage, inMemory);
    QFETCH(QSize, expected);
    QFETCH(bool, partial);

    offer(kind, format, bytes, inMemory);
    const std::optional<ClipboardPicture> taken = awaitedPicture(*services_, kShown);
    QVERIFY(taken);
    const bool read = taken->outcome == ClipboardPicture::Outcome::Read;
    if (partial && !read) {
        // Nothing usable: fine, as long as the next import works.
    } else if (!expected.isValid()) {
        QVERIFY2(!read, qPrintable(QStringLiteral("a picture of %1 pixels").arg(taken->pixels.total())));
        QVERIFY(taken->shown.isNull());
    } else {
        QVERIFY(read);
        // Whatever the picture's size, it comes at the size shown.
        QCOMPARE(taken->shown.size(), kShown);
        const quint64 pixels = quint64(expected.width()) * quint64(expected.height());
        if (partial) {
            QVERIFY(taken->pixels.total() <= pixels);
        } else {
            QCOMPARE(taken->pixels.total(), pixels);
            const int middle = kShown.height() / 2;
            const QColor left = taken->shown.pixelColor(kShown.width() / 8, middle);
            const QColor right = taken->shown.pixelColor(kShown.width() * 7 / 8, middle);
            QVERIFY2(near(left, kLeftColour), qPrintable(left.name()));
            QVERIFY2(near(right, kRightColour), qPrintable(right.name()));
            // Every pixel is counted by its colour, where the format keeps the colours exact.
            if (format != jpegType()) {
                const quint64 leftPixels = quint64(expected.width() / 2) * quint64(expected.height());
                QCOMPARE(taken->pixels.opaque(), (PicturePixels::Counts{{rgbOf(kLeftColour), leftPixels},
                                                                        {rgbOf(kRightColour), pixels - leftPixels}}));
            }
        }
    }

    // Whatever came before, the next good picture imports.
    offer(Offer::Bytes, QStringLiteral("image/png"), encoded(twoHalves(kPictureSize), "png"), {});
    const std::optional<ClipboardPicture> next = awaitedPicture(*services_, kShown);
    QVERIFY(next);
    QCOMPARE(next->outcome, ClipboardPicture::Outcome::Read);
    QCOMPARE(next->pixels.total(), quint64(kPictureSize.width() * kPictureSize.height()));
}

// ----- Print -----

// What the script printed on success, or something to show that it succeeded; empty on failure.
QByteArray tst_faults::runCups(const QString& action, const QString& folder)
{
    const std::optional<QByteArray> output = tintwell::testing::runPrivateCups(action, folder);
    return !output ? QByteArray() : output->isEmpty() ? QByteArray("ok") : *output;
}

QString tst_faults::startScheduler()
{
    const QString folder = scratch_.filePath(QStringLiteral("cups%1").arg(schedulerFolders_.size() + 1));
    const QByteArray environment = runCups(QStringLiteral("start"), folder);
    if (environment.isEmpty())
        return {};
    schedulerFolders_.append(folder);
    // The first scheduler's client folders serve every later one: the link names the socket.
    if (schedulerFolders_.size() == 1)
        tintwell::testing::useSchedulerEnvironment(environment, {"CUPS_SERVER"});
    pointAt(folder + QStringLiteral("/cups.sock"));
    return folder;
}

void tst_faults::pointAt(const QString& socket)
{
    QFile::remove(link_);
    QFile::link(socket, link_);
}

qint64 tst_faults::schedulerPid() const
{
    if (schedulerFolders_.isEmpty())  // the first one did not start
        return 0;
    QFile file(schedulerFolders_.constLast() + QStringLiteral("/cupsd.pid"));
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toLongLong() : 0;
}

QStringList tst_faults::jobs() const
{
    const QString folder = schedulerFolders_.constLast() + QStringLiteral("/jobs");
    QStringList files = QDir(folder).entryList({QStringLiteral("job-*")}, QDir::Files, QDir::Name);
    for (QString& file : files)
        file.prepend(folder + QLatin1Char('/'));
    return files;
}

void tst_faults::waitForJobs(qsizetype count) const
{
    QTRY_COMPARE_WITH_TIMEOUT(jobs().size(), count, 30000);
    // No further job follows: every document has reached the scheduler, and the scheduler has
    // finished every job it took.
    QVERIFY(printer_->waitForSent(std::chrono::seconds(30)));
    QTRY_VERIFY_WITH_TIMEOUT(tintwell::testing::finishedEveryJob(schedulerFolders_.constLast()), 30000);
    QCOMPARE(jobs().size(), count);
}

void tst_faults::printSheet(const QString& marker)
{
    for (int line = 1; line <= 12; ++line)
        printer_->addLine(line == 4 ? marker : QString());
    printer_->endDocument([this](PrintFailure failure) { reported_.append(failure); });
}

void tst_faults::print_data()
{
    QTest::addColumn<QString>("fault");
    // Jobs that arrive once the fault is repaired: the one held back by a stopped queue or a
    // frozen scheduler still leaves, one refused or sent nowhere does not.
    QTest::addColumn<int>("jobsAfterRepair");
    // What is told of the two documents, one during the fault and one after: the one held back
    // and printed later was not refused.
    QTest::addColumn<QList<PrintFailure>>("reported");

    QTest::newRow("no default queue") << QStringLiteral("no-default") << 1 << QList{PrintFailure::NoPrinter};
    QTest::newRow("stopped queue") << QStringLiteral("stop-queue") << 2 << QList<PrintFailure>{};
    QTest::newRow("queue rejects jobs") << QStringLiteral("reject") << 1 << QList{PrintFailure::Refused};
    QTest::newRow("scheduler does not answer") << QStringLiteral("frozen") << 2 << QList<PrintFailure>{};
    QTest::newRow("no scheduler") << QStringLiteral("no-scheduler") << 1 << QList{PrintFailure::NoPrinter};
    QTest::newRow("connection cut in the job's data") << QStringLiteral("cut") << 1 << QList{PrintFailure::Interrupted};
    QTest::newRow("scheduler cancels the job it took")
        << QStringLiteral("cancel-jobs") << 1 << QList{PrintFailure::Interrupted};
}

void tst_faults::print()
{
    QFETCH(QString, fault);
    QFETCH(int, jobsAfterRepair);
    QFETCH(QList<PrintFailure>, reported);
    reported_.clear();
    const QString folder = schedulerFolders_.constLast();
    const qsizetype before = jobs().size();

    // A blocking print would not return while the scheduler is frozen; this watchdog thaws it after
    // a while so that such a failure shows as one, not as a hung test.
    QProcess watchdog;
    WatchdogGroup watchdogGroup;
    // Passes 4 kB of each document, a third of a sheet's. A client that is connected already stays
    // connected, so the proxy goes in front of a scheduler started anew, which every client reaches
    // afresh.
    std::optional<tintwell::testing::CuttingProxy> proxy;
    if (fault == QStringLiteral("cut")) {
        QVERIFY(!runCups(QStringLiteral("stop"), folder).isEmpty());
        QVERIFY(!startScheduler().isEmpty());
        const QString cutting = scratch_.filePath(QStringLiteral("cutting.sock"));
        proxy.emplace(cutting, schedulerFolders_.constLast() + QStringLiteral("/cups.sock"), 4096);
        QVERIFY(proxy->ready());
        pointAt(cutting);
    } else if (fault == QStringLiteral("frozen")) {
        QVERIFY(schedulerPid() > 0);
        QCOMPARE(::kill(pid_t(schedulerPid()), SIGSTOP), 0);
        // A process group of its own, so that ending the group ends its sleep too.
        watchdog.setChildProcessModifier([] { ::setpgid(0, 0); });
        watchdog.start(QStringLiteral("sh"),
                       {QStringLiteral("-c"), QStringLiteral("sleep 30; kill -CONT %1").arg(schedulerPid())});
        QVERIFY(watchdog.waitForStarted());
        watchdogGroup.leader = watchdog.processId();
    } else if (fault == QStringLiteral("no-scheduler")) {
        QVERIFY(!runCups(QStringLiteral("stop"), folder).isEmpty());
    } else {
        // The scheduler's script makes the other faults under the rows' own names.
        QVERIFY(!runCups(fault, folder).isEmpty());
    }

    printSheet(QStringLiteral("during %1").arg(fault));
    // The call came back while the fault lasts, and the event loop goes on.
    QCOMPARE(watchdog.state() == QProcess::Running, fault == QStringLiteral("frozen"));
    bool answered = false;
    QTimer::singleShot(0, this, [&answered] { answered = true; });
    QTRY_VERIFY(answered);
    // The repair must not overtake the document: it meets the fault first, and what it told of it
    // has arrived, also when the scheduler stopped it after taking it.
    if (fault != QStringLiteral("frozen"))
        QVERIFY(printer_->waitForSent(std::chrono::seconds(30)));
    QTRY_VERIFY_WITH_TIMEOUT(reported_.size() >= reported.size(), 30000);
    QCOMPARE(reported_, reported);

    if (fault == QStringLiteral("no-default")) {
        QVERIFY(!runCups(QStringLiteral("default"), folder).isEmpty());
    } else if (fault == QStringLiteral("stop-queue")) {
        QVERIFY(!runCups(QStringLiteral("start-queue"), folder).isEmpty());
    } else if (fault == QStringLiteral("reject")) {
        QVERIFY(!runCups(QStringLiteral("accept"), folder).isEmpty());
    } else if (fault == QStringLiteral("cancel-jobs")) {
        QVERIFY(!runCups(QStringLiteral("keep-jobs"), folder).isEmpty());
    } else if (fault == QStringLiteral("cut")) {
        pointAt(schedulerFolders_.constLast() + QStringLiteral("/cups.sock"));
        proxy.reset();
    } else if (fault == QStringLiteral("frozen")) {
        watchdogGroup.end();
        watchdog.waitForFinished();
        QCOMPARE(::kill(pid_t(schedulerPid()), SIGCONT), 0);
    } else {
        QVERIFY(!startScheduler().isEmpty());
    }
    const qsizetype base = folder == schedulerFolders_.constLast() ? before : 0;

    const QString marker = QStringLiteral("after %1").arg(fault);
    printSheet(marker);
    waitForJobs(base + jobsAfterRepair);
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {jobs().constLast(), QStringLiteral("-")});
    QVERIFY(text.waitForFinished(30000));
    QVERIFY2(QString::fromUtf8(text.readAllStandardOutput()).contains(marker),
             "the job after the repair is not the last one");

    // Both documents have met the printing system; what they told has arrived.
    QVERIFY(printer_->waitForSent(std::chrono::seconds(30)));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(reported_, reported);
}

QTEST_MAIN(tst_faults)
#include "tst_faults.moc"
