#pragma once

// Catches what the program logs while one of these lives, with the given logging rules in force in
// place of none: the rules QT_LOGGING_RULES would set.

#include <QLoggingCategory>
#include <QMutex>
#include <QStringList>
#include <QtGlobal>
#include <utility>

class LoggedMessages {
public:
    explicit LoggedMessages(const QString& rules)
    {
        instance_ = this;
        previous_ = qInstallMessageHandler(&LoggedMessages::handle);
        QLoggingCategory::setFilterRules(rules);
    }
    ~LoggedMessages()
    {
        QLoggingCategory::setFilterRules(QString());
        qInstallMessageHandler(previous_);
        instance_ = nullptr;
    }
    LoggedMessages(const LoggedMessages&) = delete;
    LoggedMessages& operator=(const LoggedMessages&) = delete;

    // The messages of the category so far, from any thread.
    QStringList of(const char* category) const
    {
        const QMutexLocker lock(&mutex_);
        QStringList found;
        for (const auto& [from, text] : messages_)
            if (from == QLatin1String(category))
                found.append(text);
        return found;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        LoggedMessages* self = instance_;
        {
            const QMutexLocker lock(&self->mutex_);
            self->messages_.append({QString::fromLatin1(context.category), text});
        }
        self->previous_(type, context, text);
    }

    static inline LoggedMessages* instance_ = nullptr;
    QtMessageHandler previous_ = nullptr;
    mutable QMutex mutex_;
    QList<std::pair<QString, QString>> messages_;
};
