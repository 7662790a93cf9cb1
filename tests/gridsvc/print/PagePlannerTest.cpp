// Pagination from row and line heights, page by page.
#include "gridsvc/print/PagePlanner.h"

#include <gtest/gtest.h>
#include <string>

namespace {
// A RowSource over a fixed list of heights. It logs each row the planner takes, so the order and
// count of takes can be checked.
class Rows : public RowSource {
public:
    explicit Rows(std::vector<int> heights) : m_heights(std::move(heights)) {}
    int rowCount() const override { return int(m_heights.size()); }
    int rowHeight(int row) override { return m_heights[size_t(row)]; }
    void rowTaken(int row) override { taken.push_back(row); }
    std::vector<int> taken;

private:
    std::vector<int> m_heights;
};

// "b0-2@0" lines 0 and 1 of the before block at 0; "g1:r9+6@40" band 1 with rows
// 9 to 14, its print title 40 below the top; "a0-1@91" the after block.
std::string describe(const PagePlan &page)
{
    std::string text;
    // Joins parts with single spaces, with none before the first.
    auto add = [&](const std::string &part) { text += (text.empty() ? "" : " ") + part; };
    auto slice = [](char kind, const BlockSlice &s) {
        return kind + std::to_string(s.first) + "-" + std::to_string(s.end) + "@" + std::to_string(s.top);
    };
    if (!page.before.empty())
        add(slice('b', page.before));
    // A negative band marks a page that carries only block lines and no grid.
    if (page.band >= 0)
        add("g" + std::to_string(page.band) + ":r" + std::to_string(page.firstRow) + "+"
            + std::to_string(page.rowCount) + "@" + std::to_string(page.gridTop));
    if (!page.after.empty())
        add(slice('a', page.after));
    return text;
}

// A frame, its row heights and the pages it must yield, written in describe's notation.
struct PlanCase {
    const char *name;
    PlanFrame frame;
    std::vector<int> rows;
    std::vector<std::string> pages;
};

void PrintTo(const PlanCase &c, std::ostream *out) { *out << c.name; }

std::vector<int> tens(int count) { return std::vector<int>(size_t(count), 10); }

// A text area of 100 with titles of 10 leaves 90 for rows of 10.
PlanFrame frame(std::vector<int> before = {}, std::vector<int> after = {}, int bands = 1, int titles = 10)
{
    // The pen of 1 shows as a one-unit gap after the grid. In EmptyLedger the after block starts
    // at 30 + 10 + 1 = 41, and after eight rows it starts at 10 + 80 + 1 = 91.
    return PlanFrame{.textHeight = 100, .titlesHeight = titles, .pen = 1, .bands = bands,
                     .beforeLines = std::move(before), .afterLines = std::move(after)};
}

class PlanCases : public testing::TestWithParam<PlanCase> {};

TEST_P(PlanCases, GiveThesePages)
{
    const PlanCase &c = GetParam();
    Rows rows(c.rows);
    PagePlanner planner(c.frame, rows);
    // A planner that stops advancing fails after 10000 steps instead of hanging.
    for (int steps = 0; !planner.done(); ++steps) {
        ASSERT_LT(steps, 10000) << "the layout does not advance";
        planner.step();
    }
    std::vector<std::string> pages;
    for (const PagePlan &page : planner.pages())
        pages.push_back(describe(page));
    EXPECT_EQ(pages, c.pages);
    // Once done, every page in the list counts as finished, the last one included.
    EXPECT_EQ(planner.finishedPages(), int(planner.pages().size()));
    std::vector<int> inOrder(c.rows.size());
    for (size_t i = 0; i < inOrder.size(); ++i)
        inOrder[i] = int(i);
    EXPECT_EQ(rows.taken, inOrder) << "every row is taken once, in order";
}

// Nine rows of 10 fill the 90 below the titles exactly. In AfterBlockSplits the first after line
// runs from 91 to 96, and a second would end at 101, past 100, so it moves to the next page. A row
// or line taller than the page still takes a page of its own. A body of zero or less still takes
// one row per page. With two bands, both bands of one set of rows come before the next rows.
INSTANTIATE_TEST_SUITE_P(Pagination, PlanCases, testing::Values(
    PlanCase{"ExactFill", frame(), tens(9), {"g0:r0+9@0"}},
    PlanCase{"OneRowMore", frame(), tens(10), {"g0:r0+9@0", "g0:r9+1@0"}},
    PlanCase{"EmptyLedger", frame({30}, {5}), {}, {"b0-1@0 g0:r0+0@30 a0-1@41"}},
    PlanCase{"BeforeBlockSpills", frame({40, 40, 40}), tens(3), {"b0-2@0", "b2-3@0 g0:r0+3@40"}},
    PlanCase{"LessThanOneRowAfterTheBeforeBlock", frame({85}), tens(2), {"b0-1@0", "g0:r0+2@0"}},
    PlanCase{"RowTallerThanTheBody", frame(), {10, 500, 10}, {"g0:r0+1@0", "g0:r1+1@0", "g0:r2+1@0"}},
    PlanCase{"BodyOfZeroHeight", frame({}, {}, 1, 100), tens(3), {"g0:r0+1@0", "g0:r1+1@0", "g0:r2+1@0"}},
    PlanCase{"BodyBelowZero", frame({}, {}, 1, 150), tens(2), {"g0:r0+1@0", "g0:r1+1@0"}},
    PlanCase{"BandsInOrder", frame({}, {}, 2), tens(15),
             {"g0:r0+9@0", "g1:r0+9@0", "g0:r9+6@0", "g1:r9+6@0"}},
    PlanCase{"BandsBelowTheBeforeBlock", frame({20}, {}, 2), tens(3), {"b0-1@0 g0:r0+3@20", "g1:r0+3@20"}},
    PlanCase{"AfterBlockSplits", frame({}, {5, 5}), tens(8), {"g0:r0+8@0 a0-1@91", "a1-2@0"}},
    PlanCase{"AfterBlockCarriedWhole", frame({}, {20}), tens(8), {"g0:r0+8@0", "a0-1@0"}},
    PlanCase{"AfterLineTallerThanAPage", frame({}, {300, 5}), tens(1), {"g0:r0+1@0", "a0-1@0", "a1-2@0"}},
    PlanCase{"BeforeLineTallerThanAPage", frame({300}), tens(1), {"b0-1@0", "g0:r0+1@0"}}),
    [](const auto &info) { return std::string(info.param.name); });

// Pages take 9 rows each. Once row 9 is taken the second page is open and the first counts as
// finished. 9 + 9 + 2 rows make three pages at the end.
TEST(PagePlanner, APageIsFinishedOnlyWhenTheNextOneIsOpened)
{
    Rows rows(tens(20));
    PagePlanner planner(frame(), rows);
    int finishedWithTenRows = -1;
    while (!planner.done()) {
        planner.step();
        if (rows.taken.size() == 10 && finishedWithTenRows < 0)
            finishedWithTenRows = planner.finishedPages();
    }
    EXPECT_EQ(finishedWithTenRows, 1);
    EXPECT_EQ(planner.finishedPages(), 3);
}
} // namespace
