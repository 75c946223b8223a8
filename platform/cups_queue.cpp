#include "platform/cups_queue.h"

#include <QLibrary>
#include <QScopeGuard>
#include <algorithm>
#include <optional>
#include <type_traits>

namespace tintwell {

namespace {

// The printing library's interface (libcups 2), as far as it is used here. Its handles are opaque;
// null for the connection means the calling thread's own connection to the default scheduler.
struct Connection;
struct Message;
struct Attribute;
struct Option {
    const char* name;
    const char* value;
};

constexpr int kHttpContinue = 100;
constexpr int kGetJobAttributes = 0x0009;
constexpr int kOperationGroup = 0x01;
constexpr int kEnumTag = 0x23;
constexpr int kUriTag = 0x45;
// IPP status codes: below this, success of some kind.
constexpr int kFirstFailure = 0x0400;
constexpr const char* kPdfFormat = "application/pdf";

// IPP's job states, from waiting to done.
constexpr int kCancelled = 7;
constexpr int kAborted = 8;
constexpr int kCompleted = 9;

struct Cups {
    int (*createJob)(Connection*, const char*, const char*, int, const Option*);
    int (*startDocument)(Connection*, const char*, int, const char*, const char*, int);
    int (*writeRequestData)(Connection*, const char*, size_t);
    Message* (*response)(Connection*, const char*);
    int (*cancelJob)(Connection*, const char*, int, int);
    int (*lastError)();
    const char* (*lastErrorString)();
    Message* (*newRequest)(int);
    Attribute* (*addString)(Message*, int, int, const char*, const char*, const char*);
    Message* (*doRequest)(Connection*, Message*, const char*);
    Attribute* (*findAttribute)(Message*, const char*, int);
    int (*integer)(Attribute*, int);
    const char* (*string)(Attribute*, int, const char**);
    void (*deleteMessage)(Message*);
};

// The library's entry points, looked up once; none when it or one of them is missing.
const std::optional<Cups>& cups()
{
    static const std::optional<Cups> found = []() -> std::optional<Cups> {
        QLibrary library(QStringLiteral("cups"), 2);
        Cups entries{};
        bool all = true;
        const auto resolve = [&](auto& entry, const char* name) {
            entry = reinterpret_cast<std::remove_reference_t<decltype(entry)>>(library.resolve(name));
            all = all && entry;
        };
        resolve(entries.createJob, "cupsCreateJob");
        resolve(entries.startDocument, "cupsStartDocument");
        resolve(entries.writeRequestData, "cupsWriteRequestData");
        resolve(entries.response, "cupsGetResponse");
        resolve(entries.cancelJob, "cupsCancelJob2");
        resolve(entries.lastError, "cupsLastError");
        resolve(entries.lastErrorString, "cupsLastErrorString");
        resolve(entries.newRequest, "ippNewRequest");
        resolve(entries.addString, "ippAddString");
        resolve(entries.doRequest, "cupsDoRequest");
        resolve(entries.findAttribute, "ippFindAttribute");
        resolve(entries.integer, "ippGetInteger");
        resolve(entries.string, "ippGetString");
        resolve(entries.deleteMessage, "ippDelete");
        if (!all)
            return std::nullopt;
        return entries;
    }();
    return found;
}

QString lastErrorText(const Cups& library) { return QString::fromUtf8(library.lastErrorString()); }

// The document goes to the library in pieces of this size.
constexpr qsizetype kPiece = 64 * 1024;

}  // namespace

SentJob CupsQueue::send(const QByteArray& title, const QByteArray& pdf, const QByteArray& media) const
{
    const std::optional<Cups>& library = cups();
    if (!library)
        return {Handover::Refused, 0, QStringLiteral("the printing library is missing")};
    const Option mediaOption{"media", media.constData()};
    const int job =
        library->createJob(nullptr, name_.constData(), title.constData(), media.isEmpty() ? 0 : 1, &mediaOption);
    if (job <= 0)
        return {Handover::Refused, 0, lastErrorText(*library)};

    // Why the document did not all arrive, once it has not. The library's own end of a document
    // reports the status of the request before it when the connection has broken off, so the
    // scheduler's answer is read here, and no answer is a broken connection.
    const QByteArray resource = "/printers/" + name_;
    QString broken;
    if (library->startDocument(nullptr, name_.constData(), job, title.constData(), kPdfFormat, 1) != kHttpContinue)
        broken = lastErrorText(*library);
    for (qsizetype at = 0; broken.isEmpty() && at < pdf.size(); at += kPiece) {
        const qsizetype length = std::min(kPiece, pdf.size() - at);
        if (library->writeRequestData(nullptr, pdf.constData() + at, size_t(length)) != kHttpContinue)
            broken = lastErrorText(*library);
    }
    if (broken.isEmpty()) {
        Message* answer = library->response(nullptr, resource.constData());
        if (!answer)
            broken = QStringLiteral("the connection to the scheduler broke off");
        else if (library->lastError() >= kFirstFailure)
            broken = lastErrorText(*library);
        if (answer)
            library->deleteMessage(answer);
    }
    if (broken.isEmpty())
        return {Handover::Taken, job, {}};
    library->cancelJob(nullptr, name_.constData(), job, 0);
    return {Handover::Cut, job, broken};
}

JobProgress CupsQueue::progress(int job, QByteArray& identity) const
{
    const std::optional<Cups>& library = cups();
    if (!library)
        return JobProgress::Unknown;
    Message* request = library->newRequest(kGetJobAttributes);
    const QByteArray uri = "ipp://localhost/jobs/" + QByteArray::number(job);
    library->addString(request, kOperationGroup, kUriTag, "job-uri", nullptr, uri.constData());
    // Takes the request, whatever comes of it.
    Message* answer = library->doRequest(nullptr, request, "/");
    if (!answer)
        return JobProgress::Unknown;
    const auto release = qScopeGuard([&] { library->deleteMessage(answer); });
    if (library->lastError() >= kFirstFailure)
        return JobProgress::Unknown;

    Attribute* uuid = library->findAttribute(answer, "job-uuid", kUriTag);
    const QByteArray answered = uuid ? QByteArray(library->string(uuid, 0, nullptr)) : QByteArray();
    if (identity.isEmpty())
        identity = answered;
    else if (answered != identity)
        return JobProgress::Unknown;

    Attribute* state = library->findAttribute(answer, "job-state", kEnumTag);
    if (!state)
        return JobProgress::Unknown;
    switch (library->integer(state, 0)) {
    case kCompleted: return JobProgress::Printed;
    case kCancelled:
    case kAborted: return JobProgress::Stopped;
    default: return JobProgress::Underway;
    }
}

}  // namespace tintwell
