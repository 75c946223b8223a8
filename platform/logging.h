#pragma once

// Where the program drops work that it was asked to do, told for whoever looks into why: silent
// unless asked for, as in QT_LOGGING_RULES="tintwell.print.info=true;tintwell.clipboard.info=true".

#include <QLoggingCategory>

namespace tintwell {

// A document that did not reach a printer.
Q_DECLARE_LOGGING_CATEGORY(lcPrint)
// A clipboard that held nothing an import could use.
Q_DECLARE_LOGGING_CATEGORY(lcClipboard)
// A desktop session that the program goes on without part of: a session bus that does not answer.
Q_DECLARE_LOGGING_CATEGORY(lcSession)

}  // namespace tintwell
