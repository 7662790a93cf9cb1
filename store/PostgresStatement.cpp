/*
 * Turns a statement with "?" marks into libpq's numbered form, and turns its values into text,
 * each with the server type it should be read as. The constructor fills three parallel vectors
 * with one slot per mark: the texts, their type numbers, and pointers into those texts that
 * values() hands to libpq. The texts must therefore stay where they are for as long as the
 * pointers are used.
 */
#include "store/PostgresStatement.h"

#include "store/DatabaseError.h"

#include <QDate>

#include <charconv>

namespace {
// The server's type numbers for what is bound (pg_type.oid); 0 lets the server
// take the type the statement needs there, as it does for a quoted literal.
constexpr unsigned kInferred = 0;
constexpr unsigned kInt8 = 20;
constexpr unsigned kFloat8 = 701;

// "?" outside quotes and comments become $1, $2, ...
QByteArray numberedMarks(const QByteArray &text, int &marks)
{
    QByteArray out;
    out.reserve(text.size() + 16);
    marks = 0;
    // Example: "select ? where a='?' -- ?\n and b=?" becomes "select $1 where a='?' -- ?\n and
    // b=$2" with marks 2. Each skip sets i to one before the end of its run, so the loop's ++i
    // resumes just past it.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\'' || c == '"') {
            const qsizetype end = text.indexOf(c, i + 1); // a doubled quote reads as two quoted runs
            const qsizetype stop = end < 0 ? text.size() : end + 1;
            out += text.mid(i, stop - i);
            i = stop - 1;
        } else if (c == '-' && text.mid(i, 2) == "--") {
            const qsizetype end = text.indexOf('\n', i);
            const qsizetype stop = end < 0 ? text.size() : end;
            out += text.mid(i, stop - i);
            i = stop - 1;
        } else if (c == '/' && text.mid(i, 2) == "/*") {
            const qsizetype end = text.indexOf("*/", i + 2);
            const qsizetype stop = end < 0 ? text.size() : end + 2;
            out += text.mid(i, stop - i);
            i = stop - 1;
        } else if (c == '?') {
            out += '$' + QByteArray::number(++marks);
        } else {
            out += c;
        }
    }
    return out;
}

QByteArray shortestText(double value)
{
    char buffer[32];
    // std::to_chars without a precision writes the shortest text that reads back as the same
    // double, so 0.1 goes as "0.1" with no digits lost or added.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QByteArray(buffer, result.ptr - buffer);
}
} // namespace

PostgresStatement::PostgresStatement(const Sql &sql)
{
    int marks = 0;
    m_text = numberedMarks(sql.text.toUtf8(), marks);
    if (marks != sql.params.size())
        throw DatabaseError(QStringLiteral("Statement expects %1 values, %2 given").arg(marks).arg(sql.params.size()));
    // All three vectors are sized before any pointer is taken, so no later growth moves a text. A
    // null value keeps its null pointer, which libpq sends as SQL NULL, and keeps type 0.
    m_values.resize(size_t(marks));
    m_types.resize(size_t(marks), kInferred);
    m_pointers.resize(size_t(marks), nullptr);
    for (int i = 0; i < marks; ++i) {
        const QVariant &value = sql.params[i];
        QByteArray &text = m_values[size_t(i)];
        switch (value.typeId()) {
        case QMetaType::UnknownType:
        case QMetaType::Nullptr:
            continue;
        case QMetaType::Double:
        case QMetaType::Float:
            text = shortestText(value.toDouble());
            m_types[size_t(i)] = kFloat8;
            break;
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::Bool:
            text = QByteArray::number(value.toLongLong());
            m_types[size_t(i)] = kInt8;
            break;
        // A date goes as "yyyy-MM-dd" text with no type, so the server reads it as the column or
        // comparison there needs.
        case QMetaType::QDate:
            text = value.toDate().toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
            break;
        default:
            if (value.isNull())
                continue;
            text = value.toString().toUtf8();
        }
        m_pointers[size_t(i)] = text.constData();
    }
}
