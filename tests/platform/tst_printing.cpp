#include "logged_messages.h"
#include "platform/line_printer.h"
#include "platform/qt_desktop_services.h"
#include "private_cups.h"

#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <utility>

using tintwell::LinePrinter;
using tintwell::PrintFailure;
using tintwell::testing::finishedEveryJob;
using tintwell::testing::runPrivateCups;
using tintwell::testing::useSchedulerEnvironment;

// Prints through a private CUPS scheduler on a Unix socket of its own, started here, so the
// machine's own printing system is never involved.
class tst_printing : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void linesLeaveAsOneJobInOrder();
    void manyLinesRunOntoFurtherPages();
    void documentsLeaveInTheOrderTheyWereEnded();
    void failuresReachTheWatcherOfTheirDocument();
    void droppedJobIsLoggedWhenAsked_data();
    void droppedJobIsLoggedWhenAsked();
    // Stays last: Qt Test runs the slots in the order they are declared, and this one stops the
    // scheduler without starting it again.
    void noSchedulerMeansTheJobIsDropped();

private:
    QStringList jobFiles() const;
    QString waitForJob(qsizetype jobsBefore) const;
    static QString pdfText(const QString& file);
    static QHash<QString, double> wordTops(const QString& file);
    QString print(const QStringList& lines) const;

    QTemporaryDir scratch_;
    QString cupsFolder_;
    // True from a successful start until a stop, so that cleanupTestCase() neither stops a
    // scheduler that never ran nor stops one twice.
    bool cupsRunning_ = false;
};

void tst_printing::initTestCase()
{
    QVERIFY(scratch_.isValid());
    cupsFolder_ = scratch_.filePath(QStringLiteral("cups"));
    const std::optional<QByteArray> environment = runPrivateCups(QStringLiteral("start"), cupsFolder_);
    QVERIFY2(environment, "the private scheduler did not start");
    cupsRunning_ = true;
    // The start action's output describes the scheduler's environment. It is applied here, before
    // the first printer exists, so that printing in this process reaches the private scheduler.
    useSchedulerEnvironment(*environment);
}

void tst_printing::cleanupTestCase()
{
    if (cupsRunning_)
        runPrivateCups(QStringLiteral("stop"), cupsFolder_);
}

// Gives bare file names, sorted. Callers take the last name as the newest job and skip the earlier
// ones by count, so they rely on the names sorting in order of arrival. A folder that does not
// exist yet counts as no jobs.
QStringList tst_printing::jobFiles() const
{
    return QDir(cupsFolder_ + QStringLiteral("/jobs")).entryList({QStringLiteral("job-*")}, QDir::Files, QDir::Name);
}

QString tst_printing::waitForJob(qsizetype jobsBefore) const
{
    if (!QTest::qWaitFor([&] { return jobFiles().size() > jobsBefore; }, 30000))
        return {};
    return cupsFolder_ + QStringLiteral("/jobs/") + jobFiles().constLast();
}

QString tst_printing::pdfText(const QString& file)
{
    QProcess process;
    // -layout keeps the blanks within and before the lines, and the final "-" sends the text to
    // standard output. If the tool cannot run, the result is empty and the caller's comparison
    // fails.
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// How far down the page each word stands, by its first occurrence.
QHash<QString, double> tst_printing::wordTops(const QString& file)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    process.waitForFinished(30000);
    const QString words = QString::fromUtf8(process.readAllStandardOutput());
    QHash<QString, double> tops;
    // Captures the top edge and the text: a word element with yMin="90.5" around Paste becomes the
    // entry Paste, 90.5. The values grow down the page. Text stays as escaped in the markup, so
    // look up only words without characters such as "<".
    static const QRegularExpression word(
        QStringLiteral(R"re(<word xMin="[\d.]+" yMin="([\d.]+)"[^>]*>([^<]*)</word>)re"));
    for (const QRegularExpressionMatch& match : word.globalMatch(words)) {
        if (!tops.contains(match.captured(2)))
            tops.insert(match.captured(2), match.captured(1).toDouble());
    }
    return tops;
}

// Prints the lines as one document and gives the job's file once it has arrived, alone.
QString tst_printing::print(const QStringList& lines) const
{
    const qsizetype before = jobFiles().size();
    LinePrinter printer;
    for (const QString& line : lines)
        printer.addLine(line);
    printer.endDocument();
    const QString job = waitForJob(before);
    // Once the document has reached the scheduler and the scheduler has finished every job, a
    // further job would be there.
    const bool settled = printer.waitForSent(std::chrono::seconds(30))
                         && QTest::qWaitFor([this] { return finishedEveryJob(cupsFolder_); }, 30000);
    return settled && jobFiles().size() == before + 1 ? job : QString();
}

void tst_printing::linesLeaveAsOneJobInOrder()
{
    const QStringList sheet = {
        QString(),
        QString(),
        QStringLiteral("Paste this code between the <BODY> and </BODY> tags in your web document."),
        QStringLiteral("<BG BACKGROUND=\"#0F0000\" TEXT=\"#00FF00\" LINK=\"#0000FF\""),
        QStringLiteral(" VLINK=\"#808080\">"),
        QStringLiteral("Please check your HTML syntax. This was written for"),
        QStringLiteral("Internet Explorer 3.0"),
        QString(),
        QString(),
        QStringLiteral("Thanks for using Tintwell 2.2!"),
        QStringLiteral("Visit us on the Web at: https://www.example.com"),
        QStringLiteral("email:tintwell@example.com"),
    };
    const QString job = print(sheet);
    QVERIFY2(!job.isEmpty(), "no job arrived, or more than one");

    // The text comes back line for line, blanks and empty lines in place; the extraction crops the
    // page to its text, so the two empty lines at the top do not show in it.
    QStringList printed = pdfText(job).split(QLatin1Char('\n'));
    // pdftotext ends each page with a form feed, here after the last line's newline, so splitting
    // leaves it alone as the final piece.
    QCOMPARE(printed.takeLast(), QStringLiteral("\f"));
    QCOMPARE(printed, sheet.mid(2));

    // The empty lines take their place on the page: the same sheet with words on lines 1, 2, 8
    // and 9 has every other line at the same height.
    QStringList filled = sheet;
    for (const auto& [index, word] :
         {std::pair(0, "first"), std::pair(1, "second"), std::pair(7, "eighth"), std::pair(8, "ninth")})
        filled[index] = QString::fromLatin1(word);
    const QString reference = print(filled);
    QVERIFY2(!reference.isEmpty(), "no reference job arrived, or more than one");
    const QHash<QString, double> tops = wordTops(job);
    const QHash<QString, double> referenceTops = wordTops(reference);
    QVERIFY(referenceTops.value(QStringLiteral("first")) < referenceTops.value(QStringLiteral("Paste")));
    // contains() comes first because value() gives 0 for an unknown word, and a word missing from
    // both sheets would then compare as equal. Exact comparison works, as both numbers are parsed
    // from the same kind of output.
    for (const char* word : {"Paste", "Internet", "Thanks", "Visit"})
        QVERIFY2(tops.contains(QLatin1String(word))
                     && tops.value(QLatin1String(word)) == referenceTops.value(QLatin1String(word)),
                 word);
}

void tst_printing::manyLinesRunOntoFurtherPages()
{
    const qsizetype before = jobFiles().size();
    LinePrinter printer;
    for (int line = 1; line <= 150; ++line)
        printer.addLine(QStringLiteral("line %1").arg(line));
    printer.endDocument();
    const QString job = waitForJob(before);
    QVERIFY(!job.isEmpty());
    const QString text = pdfText(job);
    QVERIFY(text.contains(QStringLiteral("line 1\n")));
    QVERIFY(text.contains(QStringLiteral("line 150")));
    // There is one form feed per page, so two of them mean at least two pages.
    QVERIFY2(text.count(QLatin1Char('\f')) >= 2, "the lines did not run onto a second page");
}

void tst_printing::documentsLeaveInTheOrderTheyWereEnded()
{
    // More than nine, so that the job ids run into two digits.
    constexpr int kDocuments = 12;
    const qsizetype before = jobFiles().size();
    LinePrinter printer;
    // Documents are ended one after another without waiting, so several can be under way in the
    // same printer at once.
    for (int document = 1; document <= kDocuments; ++document) {
        printer.addLine(QStringLiteral("document %1").arg(document));
        printer.endDocument();
    }
    QTRY_COMPARE_WITH_TIMEOUT(jobFiles().size(), before + kDocuments, 60000);
    // Skips the jobs of earlier tests; what remains should match the documents one for one,
    // document 1 at index 0.
    const QStringList jobs = jobFiles().mid(before);
    for (int document = 1; document <= kDocuments; ++document) {
        // trimmed() also removes the form feed at the end of the page.
        const QString text = pdfText(cupsFolder_ + QStringLiteral("/jobs/") + jobs[document - 1]).trimmed();
        QCOMPARE(text, QStringLiteral("document %1").arg(document));
    }
}

namespace {

// A watcher of print failures that keeps what it was told.
class FailureRecorder final : public QObject {
public:
    QList<PrintFailure> told;
    void watch(tintwell::DesktopServices& services)
    {
        // The recorder passes itself as the watcher, which ties the callback to its lifetime. The
        // callback writes into this object, so it must not run after the recorder is deleted.
        services.WatchPrintFailures(this, [this](PrintFailure failure) { told.append(failure); });
    }
};

void printDocument(tintwell::DesktopServices& services, const QString& text)
{
    services.PrintLine(text);
    services.EndPrintDocument();
}

}  // namespace

void tst_printing::failuresReachTheWatcherOfTheirDocument()
{
    tintwell::QtDesktopServices services;
    FailureRecorder first;
    first.watch(services);
    const qsizetype before = jobFiles().size();
    printDocument(services, QStringLiteral("printed"));
    // The first document must have arrived before the default printer is taken away, or it would
    // fail like those that follow.
    QVERIFY(!waitForJob(before).isEmpty());

    // Without a default printer, each document is told once, in order: the printed one before
    // them was told nothing.
    QVERIFY(runPrivateCups(QStringLiteral("no-default"), cupsFolder_));
    printDocument(services, QStringLiteral("nowhere 1"));
    printDocument(services, QStringLiteral("nowhere 2"));
    QTRY_COMPARE_WITH_TIMEOUT(first.told, QList({PrintFailure::NoPrinter, PrintFailure::NoPrinter}), 30000);

    // A watcher gone before its document's failure is told is not called; the next watcher hears
    // of the documents ended after it began to watch.
    auto* gone = new FailureRecorder;
    gone->watch(services);
    printDocument(services, QStringLiteral("nowhere 3"));
    // Deleted straight after the document is ended, with no event processing in between, so the
    // watcher is gone before the event loop runs again.
    delete gone;
    FailureRecorder next;
    next.watch(services);
    printDocument(services, QStringLiteral("nowhere 4"));
    QTRY_COMPARE_WITH_TIMEOUT(next.told, QList({PrintFailure::NoPrinter}), 30000);
    // The first recorder still holds only its two failures: documents 3 and 4 were ended after
    // other watchers had taken its place.
    QCOMPARE(first.told.size(), 2);

    // Later tests print to the default printer again.
    QVERIFY(runPrivateCups(QStringLiteral("default"), cupsFolder_));
}

void tst_printing::droppedJobIsLoggedWhenAsked_data()
{
    QTest::addColumn<QString>("rules");
    QTest::addColumn<bool>("told");
    QTest::newRow("silent without a rule") << QString() << false;
    // Shows that the two categories are switched separately: enabling clipboard messages must not
    // bring out those about printing.
    QTest::newRow("silent under the other category's rule") << QStringLiteral("tintwell.clipboard.info=true") << false;
    QTest::newRow("told under its rule") << QStringLiteral("tintwell.print.info=true") << true;
}

void tst_printing::droppedJobIsLoggedWhenAsked()
{
    QFETCH(QString, rules);
    QFETCH(bool, told);
    QVERIFY(runPrivateCups(QStringLiteral("no-default"), cupsFolder_));
    // Created before the printer, so the rules are in place when the job is dropped, and kept
    // until the messages are read below.
    const LoggedMessages logged(rules);
    {
        // The inner scope ends the printer before the messages are read.
        LinePrinter printer;
        bool failed = false;
        printer.addLine(QStringLiteral("one"));
        printer.addLine(QStringLiteral("two"));
        printer.endDocument([&failed](PrintFailure) { failed = true; });
        // The failure is told after the printing thread has logged it.
        QTRY_VERIFY_WITH_TIMEOUT(failed, 30000);
    }
    QVERIFY(runPrivateCups(QStringLiteral("default"), cupsFolder_));
    const QStringList messages = logged.of("tintwell.print");
    // The 2 in the message is the number of addLine() calls above, "one" and "two".
    if (told)
        QCOMPARE(messages, QStringList{QStringLiteral("Print job of 2 lines dropped: there is no default printer")});
    else
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(u'\n')));
}

void tst_printing::noSchedulerMeansTheJobIsDropped()
{
    QVERIFY(runPrivateCups(QStringLiteral("stop"), cupsFolder_));
    // Keeps cleanupTestCase() from stopping the scheduler a second time.
    cupsRunning_ = false;
    QElapsedTimer elapsed;
    elapsed.start();
    LinePrinter printer;
    printer.addLine(QStringLiteral("nowhere to go"));
    printer.endDocument();
    // Measures how long the caller is held up by addLine() and endDocument(); the printer is
    // destroyed only after this check, so its end is not included.
    QVERIFY2(elapsed.elapsed() < 5000, "printing without a scheduler did not return promptly");
}

QTEST_MAIN(tst_printing)
#include "tst_printing.moc"
