#pragma once

#include <QByteArray>
#include <QString>
#include <utility>

namespace tintwell {

// What became of a document handed to a queue.
enum class Handover {
    Taken,    // the scheduler has the whole document as one job
    Refused,  // the scheduler would not make a job of it
    Cut,      // the job was made, but its data did not all reach the scheduler: the job is cancelled
};

struct SentJob {
    Handover handover = Handover::Refused;
    int id = 0;      // the job's number, when one was made
    QString reason;  // why it was not taken, in the printing library's words
};

// Where a job that was taken stands.
enum class JobProgress {
    Underway,  // waiting, held or printing
    Printed,
    Stopped,  // cancelled or aborted before it was printed
    Unknown,  // the scheduler cannot tell: it is gone, or the job is
};

// A queue of the printing system, CUPS, reached through its own library. The library is looked up at
// run time, when the first document is sent, so that a program that never prints never loads it; its
// calls run on the calling thread's own connection to the scheduler.
class CupsQueue {
public:
    explicit CupsQueue(QByteArray name) : name_(std::move(name)) {}

    // Sends the PDF as one job of one document, checking every step of the transfer; a job whose
    // data broke off is cancelled, so that the scheduler does not keep it waiting for the rest.
    SentJob send(const QByteArray& title, const QByteArray& pdf, const QByteArray& media) const;

    // Where the job stands. identity carries the scheduler's own name for the job between calls:
    // empty at first, filled in by the first answer; a scheduler started anew, which counts its jobs
    // from 1 again, answers of another job, and the job is Unknown.
    JobProgress progress(int job, QByteArray& identity) const;

private:
    QByteArray name_;
};

}  // namespace tintwell
