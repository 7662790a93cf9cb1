// One SQL statement with its bound values. User text always travels as a bound
// value, never inside the statement text.
#pragma once
#include <QString>
#include <QVariant>
#include <QVariantList>

struct Sql {
    QString text;
    QVariantList params;

    Sql() = default;
    Sql(const QString &statement, QVariantList values = {}) : text(statement), params(std::move(values)) {}
    Sql(const char *statement, QVariantList values = {}) : text(QString::fromUtf8(statement)), params(std::move(values)) {}
};
