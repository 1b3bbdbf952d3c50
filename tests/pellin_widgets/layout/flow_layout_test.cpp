/*
 * Checks where a FlowLayout puts its items, what height it asks for a given width, and how it
 * treats odd insertions and negative spacing. The positions come from calling setGeometry()
 * directly, so no window has to be shown. The constructor takes an optional parent, one margin for
 * all sides, then the horizontal and the vertical spacing.
 */
#include "pellin_widgets/layout/flow_layout.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace FlowLayoutTestFile {

class FixedHint : public QWidget
{
public:
    FixedHint(QSize hint, QWidget* parent = nullptr)
        : QWidget(parent)
        , m_hint(hint)
    {
    }
    QSize sizeHint() const override { return m_hint; }
    QSize minimumSizeHint() const override { return m_hint; }

private:
    QSize m_hint;
};

struct FlowCase
{
    int width;
    // One position per item: the test reads entries 0 to 3, so a shorter list would be read past
    // its end.
    std::vector<QPoint> expected;
};

class FlowLayoutCases : public ::testing::TestWithParam<FlowCase>
{
};

TEST_P(FlowLayoutCases, WrapsWhenTheNextItemPassesTheRightEdge)
{
    const FlowCase& c = GetParam();
    QWidget parent;
    auto* layout = new FlowLayout(&parent, 0, 5, 5);
    std::vector<QWidget*> items;
    for (int i = 0; i < 4; ++i) {
        items.push_back(new FixedHint(QSize(30, 20), &parent));
        layout->addWidget(items.back());
    }
    layout->setGeometry(QRect(0, 0, c.width, 200));
    for (size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(items[i]->pos(), c.expected[i]) << "width " << c.width << " item " << i;
}

// Items are 30 wide and 5 apart, so on one line they start at 0, 35, 70 and 105, and a new line
// starts 20 + 5 = 25 lower. The limit is the rectangle's right(), which is width - 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, FlowLayoutCases,
    ::testing::Values(
        // The third item ends at 99 inside a limit of 100.
        FlowCase{101, {{0, 0}, {35, 0}, {70, 0}, {0, 25}}},
        // x + w = 100 passes the limit 99: only two fit.
        FlowCase{100, {{0, 0}, {35, 0}, {0, 25}, {35, 25}}},
        FlowCase{200, {{0, 0}, {35, 0}, {70, 0}, {105, 0}}},
        // Narrower than one item: each item on a line of its own, never skipped.
        FlowCase{10, {{0, 0}, {0, 25}, {0, 50}, {0, 75}}}));

TEST(FlowLayout, HeightForWidthCountsLinesAndMargins)
{
    QWidget parent;
    auto* layout = new FlowLayout(&parent, 4, 5, 6);
    EXPECT_TRUE(layout->hasHeightForWidth());
    // Empty: only the top and bottom margins.
    EXPECT_EQ(layout->heightForWidth(50), 8);
    EXPECT_EQ(layout->heightForWidth(500), 8);

    layout->addWidget(new FixedHint(QSize(30, 20), &parent));
    layout->addWidget(new FixedHint(QSize(30, 32), &parent));
    layout->addWidget(new FixedHint(QSize(30, 10), &parent));
    // One line: the tallest item plus the margins.
    EXPECT_EQ(layout->heightForWidth(500), 32 + 8);
    // 4 + 30 = 34 leaves no room for a second item in 40: three lines.
    EXPECT_EQ(layout->heightForWidth(40), 20 + 6 + 32 + 6 + 10 + 8);
    // The widest item, 30, and the tallest, 32, each with both margins of 4: the least size at
    // which any single item fits.
    EXPECT_EQ(layout->minimumSize(), QSize(30 + 8, 32 + 8));
    EXPECT_EQ(layout->sizeHint(), layout->minimumSize());
}

TEST(FlowLayout, InsertWidgetAppendsForMinusOneAndRefusesItsParent)
{
    QWidget parent;
    auto* layout = new FlowLayout(&parent, 0, 0, 0);
    auto* first = new FixedHint(QSize(10, 10));
    auto* second = new FixedHint(QSize(10, 10));
    auto* third = new FixedHint(QSize(10, 10));
    layout->insertWidget(-1, first);
    layout->insertWidget(-1, second);
    // Index 0 puts it in front, so the order becomes third, first, second.
    layout->insertWidget(0, third);
    ASSERT_EQ(layout->count(), 3);
    EXPECT_EQ(layout->itemAt(0)->widget(), third);
    EXPECT_EQ(layout->itemAt(2)->widget(), second);
    // The widgets were made without a parent; the layout hands them to its own.
    EXPECT_EQ(first->parentWidget(), &parent);

    layout->insertWidget(-1, &parent);
    layout->insertWidget(-1, nullptr);
    EXPECT_EQ(layout->count(), 3);
    EXPECT_EQ(layout->itemAt(3), nullptr);
    EXPECT_EQ(layout->itemAt(-1), nullptr);
    EXPECT_EQ(layout->takeAt(7), nullptr);
}

TEST(FlowLayout, NegativeSpacingComesFromTheParent)
{
    QWidget parent;
    auto* layout = new FlowLayout(&parent, 0, -1, -1);
    EXPECT_EQ(layout->horizontalSpacing(), parent.style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr,
                                                                       &parent));
    // With no parent there is no style to ask, so the negative value comes back as it is.
    FlowLayout orphan(0, -1, 3);
    EXPECT_EQ(orphan.horizontalSpacing(), -1);
    EXPECT_EQ(orphan.verticalSpacing(), 3);
}

} // namespace FlowLayoutTestFile
