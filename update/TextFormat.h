// Fills the placeholders of a message text: %s, %d, %.2d, %.1f and %%. The
// text is never handed to printf, so a catalogue or server text cannot make
// it read arguments that are not there.
#pragma once
#include <QString>

#include <initializer_list>
#include <variant>

class FormatArgument {
public:
    FormatArgument(const QString &text) : m_value(text) {}
    FormatArgument(const char *text) : m_value(QString::fromUtf8(text)) {}
    FormatArgument(int number) : m_value(qint64(number)) {}
    FormatArgument(qint64 number) : m_value(number) {}
    FormatArgument(double number) : m_value(number) {}

    QString asText() const;
    qint64 asInteger() const;
    double asReal() const;

private:
    std::variant<QString, qint64, double> m_value;
};

// Placeholders take the arguments in order. A placeholder without an argument
// and any other "%" sequence stay as written; surplus arguments are ignored.
// "%.1f" always writes a decimal point, whatever the locale.
QString FormatText(QStringView format, std::initializer_list<FormatArgument> arguments);
