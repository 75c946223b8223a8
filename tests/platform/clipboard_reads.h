#pragma once

// The real services' clipboard reads, each waited for until its answer has come back to this
// thread, for tests that look at the answer rather than at the window meanwhile.

#include "platform/desktop_services.h"

#include <QObject>
#include <QTest>
#include <optional>

namespace tintwell::testing {

inline constexpr int kReadTimeoutMs = 60'000;

template <class Result, class Start>
std::optional<Result> awaitedRead(Start start)
{
    QObject context;
    std::optional<Result> answer;
    start(&context, [&answer](Result result) { answer = std::move(result); });
    if (!QTest::qWaitFor([&answer] { return answer.has_value(); }, kReadTimeoutMs))
        return std::nullopt;
    return answer;
}

inline std::optional<ClipboardPicture> awaitedPicture(DesktopServices& services, QSize shown)
{
    return awaitedRead<ClipboardPicture>([&services, shown](QObject* context, auto done) {
        services.GetClipboardPicture(context, shown, std::move(done));
    });
}

inline std::optional<ClipboardText> awaitedText(DesktopServices& services)
{
    return awaitedRead<ClipboardText>(
        [&services](QObject* context, auto done) { services.GetClipboardText(context, std::move(done)); });
}

}  // namespace tintwell::testing
