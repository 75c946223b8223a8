#include "platform/logging.h"

namespace tintwell {

// Warnings and worse only, unless the rules enable more: the messages themselves are information.
Q_LOGGING_CATEGORY(lcPrint, "tintwell.print", QtWarningMsg)
Q_LOGGING_CATEGORY(lcClipboard, "tintwell.clipboard", QtWarningMsg)
Q_LOGGING_CATEGORY(lcSession, "tintwell.session", QtWarningMsg)

}  // namespace tintwell
