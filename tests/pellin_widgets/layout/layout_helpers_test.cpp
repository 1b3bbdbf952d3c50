/*
 * Checks the helpers that derive size limits from a widget's policy and hints, align the columns
 * of form grids, and empty a layout. Widgets with chosen hints make the expected sizes plain
 * numbers, and guarded pointers show which objects clearLayout() deletes at once and which it only
 * queues for deletion.
 */
#include "pellin_widgets/layout/layout_helpers.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace LayoutHelpersTestFile {

// A widget with chosen size hints.
class Sized : public QWidget
{
public:
    Sized(QSize hint, QSize minimumHint)
        : m_hint(hint)
        , m_minimumHint(minimumHint)
    {
    }
    QSize sizeHint() const override { return m_hint; }
    QSize minimumSizeHint() const override { return m_minimumHint; }

private:
    QSize m_hint, m_minimumHint;
};

TEST(LayoutHelpersTest, SmartMinimumWidthFollowsThePolicy)
{
    struct Case
    {
        QSizePolicy::Policy policy;
        int explicitMinimum;
        int expected;
    };
    // Fixed and Minimum cannot go below the hint, 120; Preferred may shrink to the minimum hint,
    // 80; Ignored gives 0; an explicit minimum, 50, wins over the policy.
    const Case cases[] = {
        {QSizePolicy::Fixed, 0, 120},
        {QSizePolicy::Preferred, 0, 80},
        {QSizePolicy::Fixed, 50, 50},
        {QSizePolicy::Ignored, 0, 0},
        {QSizePolicy::Minimum, 0, 120},
    };
    for (const Case& c : cases) {
        Sized widget(QSize(120, 30), QSize(80, 20));
        widget.setSizePolicy(c.policy, QSizePolicy::Fixed);
        if (c.explicitMinimum)
            widget.setMinimumWidth(c.explicitMinimum);
        EXPECT_EQ(smartMinimumSize(&widget).width(), c.expected) << c.policy;
        // The vertical policy is Fixed in each case, so the height is the hint's 30 and not the
        // minimum hint's 20.
        EXPECT_EQ(smartMinimumSize(&widget).height(), 30);
    }
    Sized limited(QSize(120, 30), QSize(80, 20));
    limited.setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    // The maximum caps the result: 120 becomes 100. The Preferred height falls to the minimum
    // hint, 20.
    limited.setMaximumWidth(100);
    EXPECT_EQ(smartMinimumSize(&limited), QSize(100, 20));
}

TEST(LayoutHelpersTest, SmartMaximumSizeOfWidgetsThatCannotGrow)
{
    Sized widget(QSize(120, 30), QSize(80, 20));
    widget.setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    EXPECT_EQ(smartMaximumSize(&widget), QSize(120, QWIDGETSIZE_MAX));
}

TEST(LayoutHelpersTest, AlignFormLabelColumnsUsesTheWidestFirstLabel)
{
    QWidget a, b;
    auto* first = new QGridLayout(&a);
    auto* second = new QGridLayout(&b);
    auto* narrow = new Sized(QSize(70, 20), QSize(70, 20));
    auto* wide = new Sized(QSize(90, 20), QSize(90, 20));
    auto* later = new Sized(QSize(200, 20), QSize(200, 20));
    first->addWidget(narrow, 0, 0);
    second->addWidget(wide, 0, 0);
    second->addWidget(later, 1, 0); // only the first row counts
    EXPECT_EQ(alignFormLabelColumns({first, second}, 0), 90);
    EXPECT_EQ(first->columnMinimumWidth(0), 90);
    EXPECT_EQ(second->columnMinimumWidth(0), 90);
    // With no grid to measure, the second argument is what comes back.
    EXPECT_EQ(alignFormLabelColumns({}, 33), 33);
}

TEST(LayoutHelpersTest, FormAlignmentLeavesSpanningRowsAlone)
{
    QWidget form;
    auto* grid = new QGridLayout(&form);
    auto* label = new QLabel("Name");
    auto* spanning = new QLabel("Across");
    auto* field = new QPushButton("x");
    grid->addWidget(label, 0, 0);
    grid->addWidget(field, 0, 1);
    // Spanning both columns, this label is neither a label cell nor a field cell, so both helpers
    // must pass it by.
    grid->addWidget(spanning, 1, 0, 1, 2);
    const Qt::Alignment before = spanning->alignment();
    alignFormLabels(grid);
    alignFormFields(grid);
    EXPECT_EQ(label->alignment(), Qt::Alignment(134));
    EXPECT_EQ(spanning->alignment(), before);
    EXPECT_EQ(grid->columnStretch(1), 1);
    addFormBottomStretch(grid);
    // Two rows are in use; the stretch takes a third below them.
    EXPECT_EQ(grid->rowCount(), 3);
}

TEST(LayoutHelpersTest, ClearLayoutHidesAndDeletesNestedButtonsAndLayouts)
{
    QWidget owner;
    auto* outer = new QVBoxLayout(&owner);
    auto* nested = new QVBoxLayout;
    outer->addLayout(nested);
    QPointer<QPushButton> one = new QPushButton("1");
    QPointer<QPushButton> two = new QPushButton("2");
    nested->addWidget(one);
    nested->addWidget(two);
    QPointer<QLayout> nestedGuard = nested;
    owner.show();
    clearLayout(outer);
    EXPECT_EQ(outer->count(), 0);
    EXPECT_TRUE(nestedGuard.isNull());
    ASSERT_FALSE(one.isNull());
    EXPECT_TRUE(one->isHidden());
    EXPECT_EQ(one->parent(), nullptr);
    // The buttons are still alive here, hidden and without a parent. Deferred deletions wait for
    // an event loop, which the test does not run, so they are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(one.isNull());
    EXPECT_TRUE(two.isNull());
}

} // namespace LayoutHelpersTestFile
