/*
 * Checks how CenterLayout sizes and centres its single item, by calling setGeometry on it directly
 * and reading the child's geometry back, so no window is shown. A table of cases drives the
 * horizontal placement through a widget whose size hint and policy are fixed by the test. Two
 * further tests cover the clamping of fractions, the size hint with margins, and who owns an item
 * when it is replaced or taken out.
 */
#include "pellin_widgets/layout/center_layout.h"

#include <QPointer>
#include <QWidget>
#include <QWidgetItem>

#include <gtest/gtest.h>

namespace CenterLayoutTestFile {

// A widget with a fixed size hint and a chosen horizontal policy.
class HintWidget : public QWidget
{
public:
    HintWidget(QSize hint, QSizePolicy::Policy horizontal, QWidget* parent = nullptr)
        : QWidget(parent)
        , m_hint(hint)
    {
        // The vertical policy stays Fixed, so the cases differ only in how the width is settled.
        setSizePolicy(horizontal, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override { return m_hint; }
    QSize minimumSizeHint() const override { return QSize(10, 10); }

private:
    QSize m_hint;
};

struct CentreCase
{
    const char* name;
    QSizePolicy::Policy policy;
    int layoutWidth;
    // Share of the width left after the margins; it counts only for policies that grow, and the
    // hint is its lower bound: 0.1 of 1000 is 100, so the child stays 200 wide.
    double fraction;
    QMargins margins;
    // May be negative: a child of 200 centred in 150 starts at (150 - 200) / 2 = -25.
    int expectedLeft;
    int expectedWidth;
};

class CenterLayoutCases : public ::testing::TestWithParam<CentreCase>
{
};

TEST_P(CenterLayoutCases, PlacesTheItemInTheMiddle)
{
    const CentreCase& c = GetParam();
    QWidget parent;
    auto* layout = new CenterLayout(&parent);
    layout->setContentsMargins(c.margins);
    layout->setHorizontalFraction(c.fraction);
    auto* child = new HintWidget(QSize(200, 30), c.policy, &parent);
    layout->addWidget(child);

    layout->setGeometry(QRect(0, 0, c.layoutWidth, 100));
    EXPECT_EQ(child->geometry().width(), c.expectedWidth) << c.name;
    EXPECT_EQ(child->geometry().left(), c.expectedLeft) << c.name;
    // Vertically centred at its hint: the vertical policy is fixed.
    EXPECT_EQ(child->geometry().height(), 30) << c.name;
    // (100 - 30) / 2 = 35; no case sets a top or bottom margin.
    EXPECT_EQ(child->geometry().top(), 35) << c.name;
}

// Tests are named by index, since the case names hold spaces, which GoogleTest does not allow in a
// test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, CenterLayoutCases,
    ::testing::Values(
        CentreCase{"expanding takes its share", QSizePolicy::Expanding, 1000, 0.5, {}, 250, 500},
        CentreCase{"expanding never below its hint", QSizePolicy::Expanding, 1000, 0.1, {}, 400, 200},
        CentreCase{"ignored policy grows too", QSizePolicy::Ignored, 1000, 0.5, {}, 250, 500},
        CentreCase{"fixed keeps its hint", QSizePolicy::Fixed, 1000, 0.5, {}, 400, 200},
        CentreCase{"fixed ignores the fraction", QSizePolicy::Fixed, 1000, 1.0, {}, 400, 200},
        CentreCase{"fixed in a narrow window gets the room", QSizePolicy::Fixed, 150, 0.5, {}, 0, 150},
        CentreCase{"expanding in a narrow window overhangs", QSizePolicy::Expanding, 150, 0.5, {}, -25, 200},
        // Room 1000 - 300 - 100 = 600, half of it 300, centred in all 1000.
        CentreCase{"asymmetric margins centre in the whole", QSizePolicy::Expanding, 1000, 0.5,
                   QMargins(300, 0, 100, 0), 350, 300}),
    [](const ::testing::TestParamInfo<CentreCase>& info) { return "case" + std::to_string(info.index); });

TEST(CenterLayout, FractionsAreClampedAndTheHintCarriesTheMargins)
{
    QWidget parent;
    auto* layout = new CenterLayout(&parent);
    layout->setHorizontalFraction(3.0);
    layout->setVerticalFraction(-1.0);
    EXPECT_EQ(layout->horizontalFraction(), 1.0);
    EXPECT_EQ(layout->verticalFraction(), 0.0);

    EXPECT_EQ(layout->count(), 0);
    EXPECT_EQ(layout->itemAt(0), nullptr);
    layout->setContentsMargins(5, 6, 7, 8);
    layout->addWidget(new HintWidget(QSize(200, 30), QSizePolicy::Fixed, &parent));
    EXPECT_EQ(layout->count(), 1);
    EXPECT_EQ(layout->itemAt(1), nullptr);
    // The hint of 200 x 30 plus margins: 200 + 5 + 7 = 212 and 30 + 6 + 8 = 44.
    EXPECT_EQ(layout->sizeHint(), QSize(212, 44));
    EXPECT_EQ(layout->expandingDirections(), Qt::Orientations());
}

TEST(CenterLayout, ASecondItemReplacesAndDeletesTheFirst)
{
    QWidget parent;
    auto* layout = new CenterLayout(&parent);
    // The item does not own its widget, which the parent deletes.
    auto* first = new QWidgetItem(new QWidget(&parent));
    // A layout item has no QObject side: watch a nested layout instead.
    auto* nested = new CenterLayout;
    QPointer<CenterLayout> watched(nested);
    layout->addItem(nested);
    EXPECT_EQ(layout->itemAt(0), nested);
    layout->addItem(first);
    // QPointer turns null once its object is destroyed, so this proves the first item was deleted,
    // not merely dropped.
    EXPECT_TRUE(watched.isNull());
    EXPECT_EQ(layout->itemAt(0), first);

    QLayoutItem* taken = layout->takeAt(0);
    EXPECT_EQ(taken, first);
    EXPECT_EQ(layout->count(), 0);
    EXPECT_EQ(layout->takeAt(0), nullptr);
    // takeAt hands ownership to the caller, so the item is deleted here.
    delete taken;
}

} // namespace CenterLayoutTestFile
