// The statements run on a real database file: which sales fall into which bar.
#include "stats/ProfitQueries.h"
#include "store/Connection.h"
#include "store/Dataset.h"
#include "store/mylib.h"
#include "store/SaleQueries.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {
// Pairs each row's x column with its profit sum in row order, so a comparison also checks the
// order.
QList<QPair<double, double>> bars(Dataset &query, const QString &x)
{
    QList<QPair<double, double>> result;
    for (int row = 0; row < query.recordCount(); ++row)
        result << qMakePair(query.number(row, query.fieldIndex(x)), query.number(row, query.fieldIndex(SaleQueries::kProfitSum)));
    return result;
}
} // namespace

// On both engines: each takes the date apart in its own way.
class ProfitQueriesTest : public testing::TestWithParam<EngineKind> {
protected:
    void SetUp() override
    {
        // Two sales fall on 2026-02-01 (2.5 + 4 = 6.5), one is the last day of January, one is
        // negative on the last day of the year, and one sits in 2025 to test the year filter.
        for (const auto &row : {ProfitSale("2026-01-31", 10), ProfitSale("2026-02-01", 2.5), ProfitSale("2026-02-01", 4),
                                ProfitSale("2026-02-14", 1), ProfitSale("2026-12-31", -3), ProfitSale("2025-02-01", 100)})
            db.insertSale(row);
        // With a null profit on the same day as the 1, February's day 14 must still sum to 1.
        Sale noProfit = ProfitSale("2026-02-14", 0);
        noProfit.profit = QVariant();
        db.insertSale(noProfit);
    }

    // Members are built in declaration order: the database must exist before the connection opens
    // its location, and the connection before the dataset.
    TestDatabase db{GetParam()};
    Connection connection{db.location()};
    Dataset query{connection};
};

TEST_P(ProfitQueriesTest, MonthlySumsTheProfitOfEachMonthOfTheYear)
{
    RunQuery(query, SaleQueries::MonthlyProfit(query.dialect(), 2026));
    // February is 2.5 + 4 + 1 = 7.5, with the null profit adding nothing; months without sales
    // give no row rather than a zero.
    EXPECT_EQ(bars(query, SaleQueries::kMonth), (QList<QPair<double, double>>{{1, 10}, {2, 7.5}, {12, -3}}));
    RunQuery(query, SaleQueries::MonthlyProfit(query.dialect(), 2024));
    EXPECT_EQ(query.recordCount(), 0);
}

TEST_P(ProfitQueriesTest, DailyGivesOneRowPerSaleDateInDateOrder)
{
    RunQuery(query, SaleQueries::DailyProfit(query.dialect(), 2026, 2));
    EXPECT_EQ(bars(query, SaleQueries::kDay), (QList<QPair<double, double>>{{1, 6.5}, {14, 1}}));
    RunQuery(query, SaleQueries::DailyProfit(query.dialect(), 2025, 2));
    EXPECT_EQ(bars(query, SaleQueries::kDay), (QList<QPair<double, double>>{{1, 100}}));
    // Month 13 gives an empty result, not an error.
    RunQuery(query, SaleQueries::DailyProfit(query.dialect(), 2026, 13));
    EXPECT_EQ(query.recordCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, ProfitQueriesTest, kBothEngines,
                         testing::PrintToStringParamName());

// Spaces are trimmed and a sign or leading zeros are allowed; fractions, inner spaces, trailing
// marks and twenty digits, which overflow qint64, give nullopt.
TEST(ProfitQueries, APeriodIsAWholeNumber)
{
    const struct {
        const char *text;
        std::optional<qint64> number;
    } cases[] = {
        {"2026", 2026}, {" 12 ", 12}, {"013", 13}, {"+7", 7}, {"-1", -1}, {"0", 0},
        {"", std::nullopt}, {"abc", std::nullopt}, {"20x6", std::nullopt}, {"1.5", std::nullopt},
        {"2026'", std::nullopt}, {"1 2", std::nullopt}, {"99999999999999999999", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ProfitQueries::PeriodNumber(QString::fromUtf8(c.text)), c.number) << c.text;
}
