#include "platform/x11_clipboard_read.h"

#include "platform/x11_connection.h"

#include <QList>
#include <cstdlib>
#include <memory>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace tintwell {

namespace {

// Where the owner puts what it gives this read, on the read's own window.
constexpr char kPropertyName[] = "TINTWELL_CLIPBOARD";
// The most read of a property at once, so that a large one costs little beside what is kept.
constexpr std::uint32_t kPieceUnits = (256 * 1024) / 4;
// A list of formats longer than this is no answer anyone could mean.
constexpr qsizetype kLongestFormatList = 64 * 1024;

qsizetype valueBytes(const xcb_get_property_reply_t& reply) { return xcb_get_property_value_length(&reply); }

// The X formats of a drop's formats by Qt's names: Qt lists every X text format as plain text.
QStringList x11Names(const QStringList& qtFormats)
{
    QStringList names;
    for (const QString& format : qtFormats) {
        if (format == QLatin1String("text/plain"))
            names << QStringLiteral("UTF8_STRING") << QStringLiteral("STRING") << QStringLiteral("TEXT");
        names << format;
    }
    return names;
}

}  // namespace

X11ClipboardRead::X11ClipboardRead(Clock::time_point deadline, std::stop_token stop, std::optional<Drop> drop)
    : deadline_(deadline),
      stop_(std::move(stop)),
      wake_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)),
      drop_(std::move(drop))
{
    if (wake_ >= 0) {
        onStop_.emplace(stop_, std::function<void()>([fd = wake_] {
                            const std::uint64_t one = 1;
                            [[maybe_unused]] const ssize_t written = ::write(fd, &one, sizeof one);
                        }));
    }
    const OwnX11Connection own = connectToTheDisplay();
    connection_ = own.connection;
    if (own.root == XCB_NONE)
        return;
    // Waits are for the connection and for the stop, whichever comes first.
    watch_ = epoll_create1(EPOLL_CLOEXEC);
    for (const int fd : {xcb_get_file_descriptor(connection_), wake_}) {
        epoll_event readable{EPOLLIN, {}};
        if (fd >= 0)
            epoll_ctl(watch_, EPOLL_CTL_ADD, fd, &readable);
    }
    window_ = xcb_generate_id(connection_);
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, own.root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    selection_ = atom(drop_ ? QStringLiteral("XdndSelection") : QStringLiteral("CLIPBOARD"));
    property_ = atom(QString::fromLatin1(kPropertyName));
    incr_ = atom(QStringLiteral("INCR"));
    targets_ = atom(QStringLiteral("TARGETS"));
}

X11ClipboardRead::~X11ClipboardRead()
{
    xcb_disconnect(connection_);
    onStop_.reset();
    for (const int fd : {watch_, wake_}) {
        if (fd >= 0)
            ::close(fd);
    }
}

xcb_atom_t X11ClipboardRead::atom(const QString& name) const
{
    const QByteArray latin1 = name.toLatin1();
    return internedAtom(connection_, std::string_view(latin1.constData(), std::size_t(latin1.size())));
}

xcb_window_t X11ClipboardRead::currentOwner() const
{
    const auto reply =
        xcbOwned(xcb_get_selection_owner_reply(connection_, xcb_get_selection_owner(connection_, selection_), nullptr));
    return reply ? reply->owner : XCB_NONE;
}

bool X11ClipboardRead::ownerKept() const { return currentOwner() == owner_; }

std::optional<QStringList> X11ClipboardRead::formats()
{
    if (xcb_connection_has_error(connection_) || window_ == XCB_NONE)
        return std::nullopt;
    owner_ = currentOwner();
    if (owner_ == XCB_NONE)
        return QStringList();
    // An owner that exits during a transfer is seen at once, not at the deadline.
    const std::uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, owner_, XCB_CW_EVENT_MASK, &events);

    // A drop's formats came with its announcement; its owner need not answer for a list of them.
    if (drop_)
        return x11Names(drop_->formats);

    const ClipboardData list = request(targets_, kLongestFormatList);
    switch (list.outcome) {
    case ClipboardData::Outcome::NoAnswer: return std::nullopt;
    case ClipboardData::Outcome::Refused:
    case ClipboardData::Outcome::TooLong: return QStringList();
    case ClipboardData::Outcome::Taken: break;
    }
    const auto* atoms = reinterpret_cast<const xcb_atom_t*>(list.bytes.constData());
    const qsizetype count = list.bytes.size() / qsizetype(sizeof(xcb_atom_t));
    // The names are asked for all at once: one wait for the server, not one per format.
    QList<xcb_get_atom_name_cookie_t> asked;
    for (qsizetype index = 0; index < count; ++index)
        asked.append(xcb_get_atom_name(connection_, atoms[index]));
    QStringList names;
    for (const xcb_get_atom_name_cookie_t cookie : asked) {
        if (const auto reply = xcbOwned(xcb_get_atom_name_reply(connection_, cookie, nullptr)))
            names.append(
                QString::fromLatin1(xcb_get_atom_name_name(reply.get()), xcb_get_atom_name_name_length(reply.get())));
    }
    return names;
}

ClipboardData X11ClipboardRead::fetch(const QString& format, qsizetype longest)
{
    if (owner_ == XCB_NONE)
        return {ClipboardData::Outcome::Refused, {}};
    return request(atom(format), longest);
}

ClipboardData X11ClipboardRead::request(xcb_atom_t target, qsizetype longest)
{
    // A drop's program gives its data for the drop's time.
    xcb_convert_selection(connection_, window_, selection_, target, property_, drop_ ? drop_->time : XCB_CURRENT_TIME);
    xcb_flush(connection_);
    const auto notified = xcbOwned(waitFor([](const xcb_generic_event_t& event, const X11ClipboardRead& read) {
        const auto& notify = reinterpret_cast<const xcb_selection_notify_event_t&>(event);
        return (event.response_type & 0x7f) == XCB_SELECTION_NOTIFY && notify.requestor == read.window_
               && notify.selection == read.selection_;
    }));
    if (!notified)
        return {};
    if (reinterpret_cast<const xcb_selection_notify_event_t*>(notified.get())->property == XCB_NONE)
        return {ClipboardData::Outcome::Refused, {}};

    const auto head = xcbOwned(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window_, property_, XCB_GET_PROPERTY_TYPE_ANY, 0, 1), nullptr));
    if (!head)
        return {};
    if (head->type == incr_) {
        // The owner's value is a lower bound of the size it will give.
        const qsizetype atLeast =
            valueBytes(*head) >= 4 ? *static_cast<const std::uint32_t*>(xcb_get_property_value(head.get())) : 0;
        if (atLeast > longest)
            return {ClipboardData::Outcome::TooLong, {}};
        return takeIncrements(atLeast, longest);
    }
    const qsizetype size = valueBytes(*head) + qsizetype(head->bytes_after);
    if (size > longest) {
        xcb_delete_property(connection_, window_, property_);
        return {ClipboardData::Outcome::TooLong, {}};
    }
    return takeProperty(size);
}

ClipboardData X11ClipboardRead::takeProperty(qsizetype size)
{
    ClipboardData data{ClipboardData::Outcome::Taken, {}};
    data.bytes.reserve(size);
    for (std::uint32_t offset = 0;;) {
        // Deleted with its last piece, which tells the owner that the transfer is done.
        const auto piece = xcbOwned(xcb_get_property_reply(
            connection_,
            xcb_get_property(connection_, 1, window_, property_, XCB_GET_PROPERTY_TYPE_ANY, offset, kPieceUnits),
            nullptr));
        if (!piece)
            return {};
        const qsizetype bytes = valueBytes(*piece);
        data.bytes.append(static_cast<const char*>(xcb_get_property_value(piece.get())), bytes);
        if (piece->bytes_after == 0 || bytes == 0)
            break;
        offset += std::uint32_t(bytes / 4);
    }
    if (!ownerKept())
        return {};
    return data;
}

ClipboardData X11ClipboardRead::takeIncrements(qsizetype atLeast, qsizetype longest)
{
    ClipboardData data{ClipboardData::Outcome::Taken, {}};
    data.bytes.reserve(atLeast);
    // Deleting the announcement asks for the first increment; each one taken, deleted, asks for
    // the next, until an empty one ends the transfer.
    xcb_delete_property(connection_, window_, property_);
    for (;;) {
        xcb_flush(connection_);
        const auto arrived = xcbOwned(waitFor([](const xcb_generic_event_t& event, const X11ClipboardRead& read) {
            const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(event);
            return (event.response_type & 0x7f) == XCB_PROPERTY_NOTIFY && change.window == read.window_
                   && change.atom == read.property_ && change.state == XCB_PROPERTY_NEW_VALUE;
        }));
        if (!arrived || !ownerKept())
            return {};
        const auto increment = xcbOwned(xcb_get_property_reply(
            connection_,
            xcb_get_property(connection_, 1, window_, property_, XCB_GET_PROPERTY_TYPE_ANY, 0, UINT32_MAX / 4),
            nullptr));
        if (!increment)
            return {};
        const qsizetype bytes = valueBytes(*increment);
        if (bytes == 0)
            return data;
        if (data.bytes.size() + bytes > longest)
            return {ClipboardData::Outcome::TooLong, {}};
        data.bytes.append(static_cast<const char*>(xcb_get_property_value(increment.get())), bytes);
    }
}

xcb_generic_event_t* X11ClipboardRead::waitFor(bool (*accept)(const xcb_generic_event_t&, const X11ClipboardRead&))
{
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            const auto* destroyed = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
            if ((event->response_type & 0x7f) == XCB_DESTROY_NOTIFY && destroyed->window == owner_) {
                std::free(event);
                return nullptr;
            }
            if (accept(*event, *this))
                return event;
            std::free(event);
        }
        if (xcb_connection_has_error(connection_) || stop_.stop_requested())
            return nullptr;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline_ - Clock::now());
        if (left.count() <= 0)
            return nullptr;
        epoll_event ready[2];
        epoll_wait(watch_, ready, 2, int(left.count()));
    }
}

}  // namespace tintwell
