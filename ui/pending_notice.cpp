#include "ui/pending_notice.h"

#include "ui/controls.h"

#include <chrono>

namespace tintwell {

namespace {

// A command that ends sooner than this passes without a word, as if it had not waited at all.
constexpr std::chrono::milliseconds kNoticeDelay{500};

}  // namespace

PendingNotice::PendingNotice(StatusLine& line, QString notice, QObject* parent)
    : QObject(parent),
      line_(line),
      notice_(std::move(notice))
{
    delay_.setSingleShot(true);
    delay_.setInterval(kNoticeDelay);
    connect(&delay_, &QTimer::timeout, this, [this] { show(); });
}

void PendingNotice::begin()
{
    if (!before_ && !delay_.isActive())
        delay_.start();
}

void PendingNotice::end()
{
    delay_.stop();
    if (before_ && line_.text() == notice_)
        line_.setText(*before_);
    before_.reset();
}

void PendingNotice::show()
{
    before_ = line_.text();
    line_.setText(notice_);
}

}  // namespace tintwell
