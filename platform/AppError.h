// The one kind of failure the program raises: it carries the text the error box shows.
#pragma once
#include <QString>
#include <stdexcept>

class AppError : public std::runtime_error {
public:
    explicit AppError(const QString &text) : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString &text() const { return m_text; }

private:
    QString m_text;
};

// A text that cannot be read as the number or date a field needs.
class ConversionError : public AppError {
public:
    using AppError::AppError;
};
