#pragma once

#include <QString>
#include <exception>
#include <string>

// The one exception type of the program: it carries the message text that a
// handler near the user shows (usually as "Fehler: " + message).
class AppError : public std::exception {
public:
    explicit AppError(QString message) : m_message(std::move(message)), m_utf8(m_message.toStdString()) {}
    const QString& message() const noexcept { return m_message; }
    const char* what() const noexcept override { return m_utf8.c_str(); }

private:
    QString m_message;
    std::string m_utf8;
};
