#pragma once

#include <QString>
#include <stdexcept>

namespace kippamoo::platform {

// The program's one kind of error: whatever escapes an event handler is shown
// to the user in the standard error box, with this text.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}

    const QString& message() const { return m_message; }

private:
    QString m_message;
};

} // namespace kippamoo::platform
