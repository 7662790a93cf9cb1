// The few pieces of statement text that SQLite and PostgreSQL spell differently.
// Everything else the program writes is SQL both read alike; these make the same
// data give the same rows on both engines.
#pragma once
#include <QString>

class Dialect {
public:
    enum class DatePart { Year, Month, Day };

    virtual ~Dialect() = default;
    // "column = ?" for texts, ASCII letters compared without their case, every
    // other character as it is.
    virtual QString textEquals(const QString &column) const = 0;
    // "column like ?" with the same case rule: "%" and "_" are wildcards and every
    // other character, the backslash included, stands for itself.
    virtual QString textLike(const QString &column) const = 0;
    // The distinct texts of a column, one per spelling that differs in more than
    // letter case, in that case-blind order; the result column has the column's name.
    virtual QString distinctValues(const QString &column, const QString &table) const = 0;
    // The year, month or day of a date column, as a whole number.
    virtual QString datePart(DatePart part, const QString &column) const = 0;
};

// Text columns collate NOCASE, dates are "yyyy-mm-dd" texts.
class SqliteDialect : public Dialect {
public:
    QString textEquals(const QString &column) const override;
    QString textLike(const QString &column) const override;
    QString distinctValues(const QString &column, const QString &table) const override;
    QString datePart(DatePart part, const QString &column) const override;
};

// Text columns collate "C" (code point order, as SQLite's) and fold case only
// where asked, with lower() of that collation, which folds ASCII letters alone.
class PostgresDialect : public Dialect {
public:
    QString textEquals(const QString &column) const override;
    QString textLike(const QString &column) const override;
    QString distinctValues(const QString &column, const QString &table) const override;
    QString datePart(DatePart part, const QString &column) const override;
};
