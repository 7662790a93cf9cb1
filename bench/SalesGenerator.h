// Fills a database file with a shop's history: N sales of Chinese goods over ten
// years, with the prices, customers and remarks a real ledger has.
#pragma once
#include <QString>

namespace SalesGenerator {
// Returns a file holding exactly `count` sales, made once and kept in `folder`.
QString DatabaseWith(int count, const QString &folder);
void Fill(const QString &path, int count);
} // namespace SalesGenerator
