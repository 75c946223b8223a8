#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <stop_token>
#include <thread>

namespace tintwell {

// One piece of work that runs beside the window's thread, on a thread of its own, and gives its
// result to a receiver on the thread that started it: later, through that thread's event loop, and
// not at all once the receiver's context is gone or the task has been cancelled. Destroying the task
// cancels it and waits for its thread, so work that can take long watches its stop token.
class BackgroundTask {
public:
    template <class Result>
    BackgroundTask(QObject* context, std::function<Result(std::stop_token)> work, std::function<void(Result)> receive)
        : relay_(std::make_unique<QObject>())
    {
        QPointer<QObject> watched(context);
        // The work is of no use to anyone once its context is gone.
        QObject::connect(context, &QObject::destroyed, relay_.get(), [this] { cancel(); });
        thread_ = std::jthread(
            [this, watched, work = std::move(work), receive = std::move(receive)](std::stop_token stop) mutable {
                Result result = work(stop);
                // The relay lives on the starting thread and outlives this thread: the destructor joins
                // first. An event still queued when the relay goes is dropped with it.
                QMetaObject::invokeMethod(
                    relay_.get(),
                    [this, watched, receive = std::move(receive), result = std::move(result)]() mutable {
                        finished_ = true;
                        if (watched && !thread_.get_stop_token().stop_requested())
                            receive(std::move(result));
                    },
                    Qt::QueuedConnection);
            });
    }

    ~BackgroundTask()
    {
        thread_.request_stop();
        thread_.join();
    }
    BackgroundTask(const BackgroundTask&) = delete;
    BackgroundTask& operator=(const BackgroundTask&) = delete;

    // The receiver is not called; the work is asked to stop.
    void cancel() { thread_.request_stop(); }
    // Whether the result has come back, given to the receiver or not.
    bool finished() const { return finished_; }

private:
    std::unique_ptr<QObject> relay_;
    bool finished_ = false;
    std::jthread thread_;
};

}  // namespace tintwell
