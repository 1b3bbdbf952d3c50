// The card lists that are dragged from (the ordered subsets' cards and the
// interaction bindings' scene and tag cards) start their drag at the first
// move past the drag distance, as the browser's lists do: a hand that gets
// there in one move otherwise reaches the release with no drag at all.

#include "helpers/configure_interaction_bindings/draggable_card_list_view.h"
#include "style/object_id_card_list_view.h"

#include <QApplication>
#include <QStringListModel>
#include <QTest>

#include <gtest/gtest.h>

namespace CardListDragStartTestFile {

// The real view, its drag counted instead of run.
template <typename View>
class Counted : public View
{
public:
    int dragsStarted = 0;

protected:
    void startDrag(Qt::DropActions) override { ++dragsStarted; }
};

template <typename View>
class CardListDragStart : public ::testing::Test
{
protected:
    void SetUp() override
    {
        model.setStringList({QStringLiteral("Morning"), QStringLiteral("Evening"), QStringLiteral("Night")});
        view.setModel(&model);
        view.setDragEnabled(true);
        view.resize(300, 300);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
    // Presses on the first card, moves the pointer by `by` in one move and
    // releases there; the drags the view started.
    int pressMoveRelease(QPoint by)
    {
        QWidget* viewport = view.viewport();
        const QPoint from = view.visualRect(model.index(0, 0)).center();
        QTest::mousePress(viewport, Qt::LeftButton, {}, from);
        QTest::mouseMove(viewport, from + by);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, from + by);
        return view.dragsStarted;
    }

    QStringListModel model;
    Counted<View> view;
};

using Views = ::testing::Types<ObjectIdCardListView, DraggableCardListView>;
TYPED_TEST_SUITE(CardListDragStart, Views);

TYPED_TEST(CardListDragStart, OneMovePastTheDragDistanceStartsTheDrag)
{
    EXPECT_EQ(this->pressMoveRelease(QPoint(QApplication::startDragDistance() + 1, 0)), 1);
}

TYPED_TEST(CardListDragStart, OneMoveShortOfTheDragDistanceStartsNone)
{
    EXPECT_EQ(this->pressMoveRelease(QPoint(QApplication::startDragDistance() - 1, 0)), 0);
}

} // namespace CardListDragStartTestFile
