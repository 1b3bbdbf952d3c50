/*
 * Drives a scrollable list of cards with synthetic mouse and drag events and checks the resulting
 * order, geometry and signals. Cards are reordered by dragging them inside the list, moved between
 * lists by calls, or created from dropped data by a container subclass. The fixture builds three
 * cards named a, b and c, so the order reads as a short string such as "acb". Behind the cards the
 * layout holds an end spacer, which serves as the gap during a drop, and a stretch; several tests
 * count layout items to prove that both are back in place.
 */
#include "pellin_widgets/reorderable_widget_container.h"

#include "pellin_widgets/reorderable_widget.h"
#include "pellin_widgets/signal_recorder.h"

#include <QApplication>
#include <QEnterEvent>
#include <QBoxLayout>
#include <QMimeData>
#include <QPointer>
#include <QSpacerItem>
#include <QTest>

#include <gtest/gtest.h>

namespace ReorderableWidgetContainerTestFile {

const QString CardFormat = QStringLiteral("application/x-kivorra-card");

// A container that makes a card from the card format's text.
class CardContainer : public ReorderableWidgetContainer
{
public:
    using ReorderableWidgetContainer::ReorderableWidgetContainer;

    bool acceptsMimeFormat(const QString& format) const override { return format == CardFormat; }
    // The payload becomes the object name, so a dropped card shows up in order() by its text. The
    // card has no parent yet and has the size of the vertical list's cards.
    QWidget* createWidgetFromMimeData(const QMimeData* data) override
    {
        auto* card = new ReorderableWidget(nullptr);
        card->setObjectName(QString::fromUtf8(data->data(CardFormat)));
        card->setFixedSize(80, 30);
        return card;
    }
};

// Builds the list on request and not in SetUp(), because the parameterised tests choose the
// orientation first. Pointer positions are given in list coordinates, where a spans 0..29, b
// 30..59 and c 60..89 along the list.
class ReorderableListFixture : public ::testing::Test
{
protected:
    void build(Qt::Orientation orientation = Qt::Vertical)
    {
        m_container = new CardContainer;
        m_container->setOrientation(orientation);
        for (const char* name : {"a", "b", "c"}) {
            auto* card = new ReorderableWidget(m_container);
            card->setObjectName(QString::fromLatin1(name));
            // 30 along the list, 80 across.
            card->setFixedSize(orientation == Qt::Vertical ? QSize(80, 30) : QSize(30, 80));
            m_cards.push_back(card);
        }
        QObject::connect(m_container, &ReorderableWidgetContainer::widgetReordered, m_reordered.slot());
        QObject::connect(m_container, &ReorderableWidgetContainer::widgetDropped, m_dropped.slot());
        QObject::connect(m_container, &ReorderableWidgetContainer::widgetRemoved, m_removed.slot());
        m_container->resize(300, 300);
        m_container->show();
        // The window must be shown and its events processed before a press: until the layout has
        // run, the cards are not at the positions the tests rely on.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_container));
        settle();
    }
    // The body runs before the recorders are destroyed, so signals sent while the container goes
    // down still find live receivers. Deleting null is allowed, which covers a test that never
    // built a list or already deleted it.
    ~ReorderableListFixture() override { delete m_container; }

    static void settle() { QApplication::processEvents(); }
    QWidget* list() const { return m_container->listWidget(); }
    QString order() const
    {
        QString names;
        for (int i = 0; i < m_container->count(); ++i)
            names += m_container->widgetAt(i)->objectName();
        return names;
    }
    // Pointer positions in the list's coordinates.
    QPoint along(int offset, int across = 10) const
    {
        return m_container->orientation() == Qt::Vertical ? QPoint(across, offset) : QPoint(offset, across);
    }
    // A widget's position along the list (across it, the layout centres it).
    int alongOf(const QWidget* widget) const
    {
        return m_container->orientation() == Qt::Vertical ? widget->y() : widget->x();
    }
    // Converts the point with the card's position at the time of the call. As a dragged card
    // moves, its own coordinates shift, while the list coordinates used by the tests stay fixed.
    void press(QWidget* card, QPoint inList, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(card, button, {}, card->mapFrom(list(), inList));
    }
    void moveTo(QWidget* card, QPoint inList)
    {
        QTest::mouseMove(card, card->mapFrom(list(), inList));
        settle();
    }
    void release(QWidget* card, QPoint inList, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseRelease(card, button, {}, card->mapFrom(list(), inList));
        settle();
    }
    // Counts spacers as well as cards, so three cards at rest give 5: the cards, the end spacer
    // and the stretch.
    int layoutCount() const { return list()->layout()->count(); }
    QLayoutItem* layoutItem(int index) const { return list()->layout()->itemAt(index); }

    SignalRecorder<int, int> m_reordered;
    SignalRecorder<int> m_dropped;
    SignalRecorder<int, const ReorderableWidget*> m_removed;
    CardContainer* m_container = nullptr;
    std::vector<ReorderableWidget*> m_cards;
};

class ReorderableWidgetContainerTest : public ReorderableListFixture
{
};

class ReorderableOrientationTest : public ReorderableListFixture,
                                   public ::testing::WithParamInterface<Qt::Orientation>
{
};

TEST_P(ReorderableOrientationTest, DraggingTheSecondPastTheMiddleOfTheThirdSwapsThem)
{
    build(GetParam());
    ASSERT_EQ(order(), QStringLiteral("abc"));
    QWidget* b = m_cards[1];
    // Card b spans 30..59 along the list; pressed 10 into it.
    press(b, along(40));
    // Leading edge at 45: the trailing edge 74 reaches c's middle.
    moveTo(b, along(55));
    EXPECT_TRUE(m_container->isDragging());
    // The press was 10 into the card, and that offset is kept: pointer 55 minus 10 gives 45.
    EXPECT_EQ(alongOf(b), 45);
    release(b, along(55));
    EXPECT_EQ(order(), QStringLiteral("acb"));
    ASSERT_EQ(m_reordered.count(), 1);
    // The arguments are the old and the new index of the moved card.
    EXPECT_EQ(m_reordered.calls[0], std::make_tuple(1, 2));
    EXPECT_FALSE(m_container->isDragging());
    // On release the card snaps from 45 to the slot behind a and c, 30 + 30 = 60.
    EXPECT_EQ(alongOf(b), 60);
}

TEST_P(ReorderableOrientationTest, DroppingBackWhereItStartedReportsNothing)
{
    build(GetParam());
    QWidget* b = m_cards[1];
    press(b, along(40));
    moveTo(b, along(55));
    // The first move has already passed the middle of c, so this one has to undo the swap: the
    // leading edge is back at 30 and the start and end index agree again.
    moveTo(b, along(40));
    release(b, along(40));
    EXPECT_EQ(order(), QStringLiteral("abc"));
    EXPECT_EQ(m_reordered.count(), 0);
    EXPECT_EQ(alongOf(b), 30);
}

INSTANTIATE_TEST_SUITE_P(Orientations, ReorderableOrientationTest,
                         ::testing::Values(Qt::Vertical, Qt::Horizontal));

TEST_F(ReorderableWidgetContainerTest, AMoveShorterThanTheDragDistanceMovesNothing)
{
    build();
    QWidget* b = m_cards[1];
    // The move below adds up to one less than the drag distance. With a distance of 10 it is 5
    // across and 10 - 5 - 1 = 4 along, 9 in total. A distance of 1 would make it no move at all,
    // hence the lower bound of 2.
    const int distance = QApplication::startDragDistance();
    ASSERT_GE(distance, 2);
    press(b, {10, 40});
    // Horizontal plus vertical distance counts.
    moveTo(b, {10 + distance / 2, 40 + (distance - distance / 2) - 1});
    EXPECT_FALSE(m_container->isDragging());
    EXPECT_EQ(b->pos(), QPoint(0, 30));
    release(b, {10 + distance / 2, 40 + (distance - distance / 2) - 1});
    EXPECT_EQ(order(), QStringLiteral("abc"));
    EXPECT_EQ(m_reordered.count(), 0);
}

TEST_F(ReorderableWidgetContainerTest, TheDraggedWidgetStaysInsideTheList)
{
    build();
    QWidget* a = m_cards[0];
    press(a, {10, 10});
    // A first move of 20 gets the drag going, so the extreme positions that follow test the
    // clamping and not the start.
    moveTo(a, {10, 30});
    moveTo(a, {10, -400});
    EXPECT_EQ(a->y(), 0);
    moveTo(a, {10, 5000});
    EXPECT_EQ(a->y(), list()->height() - a->height());
    release(a, {10, 5000});
    EXPECT_EQ(order(), QStringLiteral("bca"));
    // The target index counts in the final order: a ends up third in "bca", which is index 2.
    EXPECT_EQ(m_reordered.calls.at(0), std::make_tuple(0, 2));
}

TEST_F(ReorderableWidgetContainerTest, ARightButtonDragAfterALeftClickMovesNothing)
{
    build();
    QWidget* b = m_cards[1];
    // A complete left click comes first, so that a press position remembered beyond its release
    // would let the right-button moves of 40 and 80 start a drag.
    press(b, {10, 40});
    release(b, {10, 40});
    press(b, {10, 40}, Qt::RightButton);
    moveTo(b, {10, 80});
    moveTo(b, {10, 120});
    release(b, {10, 120}, Qt::RightButton);
    EXPECT_FALSE(m_container->isDragging());
    EXPECT_EQ(b->pos(), QPoint(0, 30));
    EXPECT_EQ(order(), QStringLiteral("abc"));
    EXPECT_EQ(m_reordered.count(), 0);
}

TEST_F(ReorderableWidgetContainerTest, TheCursorShowsAnOpenHandOverACardAndAClosedOneWhileHeld)
{
    build();
    ReorderableWidget* b = m_cards[1];
    // Enter and leave events are sent by hand, so the result does not depend on where the real
    // pointer is.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(b, &enter);
    EXPECT_EQ(b->cursor().shape(), Qt::OpenHandCursor);
    press(b, {10, 40});
    EXPECT_EQ(b->cursor().shape(), Qt::ClosedHandCursor);
    release(b, {10, 40});
    EXPECT_EQ(b->cursor().shape(), Qt::OpenHandCursor);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(b, &leave);
    // The attribute is cleared when a cursor is unset, so the card goes back to inheriting its
    // parent's cursor and does not keep an explicit arrow.
    EXPECT_FALSE(b->testAttribute(Qt::WA_SetCursor));
}

TEST_F(ReorderableWidgetContainerTest, DeletingAWidgetReportsItsPositionButDestroyingTheListDoesNot)
{
    build();
    ReorderableWidget* b = m_cards[1];
    EXPECT_EQ(b->index(), 1);
    EXPECT_EQ(b->container(), m_container);
    delete b;
    ASSERT_EQ(m_removed.count(), 1);
    EXPECT_EQ(std::get<0>(m_removed.calls[0]), 1);
    // The card is already deleted; its pointer is compared as a value and must not be
    // dereferenced.
    EXPECT_EQ(std::get<1>(m_removed.calls[0]), b);
    EXPECT_EQ(order(), QStringLiteral("ac"));

    delete m_container;
    // Without this the fixture's destructor would delete the container a second time.
    m_container = nullptr;
    EXPECT_EQ(m_removed.count(), 1);
}

TEST_F(ReorderableWidgetContainerTest, DeletingTheDraggedWidgetClosesTheGap)
{
    build();
    ReorderableWidget* b = m_cards[1];
    press(b, {10, 40});
    moveTo(b, {10, 55});
    ASSERT_TRUE(m_container->isDragging());
    delete b;
    // The card that received the press is gone, so the release goes to the list. The drag must
    // already have ended with the deletion.
    QTest::mouseRelease(list(), Qt::LeftButton, {}, QPoint(10, 55));
    settle();
    EXPECT_FALSE(m_container->isDragging());
    ASSERT_EQ(m_removed.count(), 1);
    EXPECT_EQ(std::get<0>(m_removed.calls[0]), 1);
    EXPECT_EQ(order(), QStringLiteral("ac"));
    // Two cards, the end spacer and the stretch: a gap left open for the deleted card would make
    // it 5.
    EXPECT_EQ(layoutCount(), 4);
}

TEST_F(ReorderableWidgetContainerTest, WidgetsMoveBetweenListsAndLeave)
{
    build();
    CardContainer other;
    ReorderableWidget* a = m_cards[0];
    a->setContainer(&other);
    EXPECT_EQ(a->container(), &other);
    EXPECT_EQ(order(), QStringLiteral("bc"));
    EXPECT_EQ(other.count(), 1);
    EXPECT_EQ(a->index(), 0);
    // Moving back with index 1 places a between b and c, and it takes the card out of the local
    // list before that list is destroyed.
    a->setContainer(m_container, 1);
    EXPECT_EQ(order(), QStringLiteral("bac"));
    EXPECT_EQ(other.count(), 0);

    a->removeFromContainer();
    // A removed card has no parent, so the caller owns it and has to delete it, as happens below.
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(a->index(), -1);
    EXPECT_FALSE(a->isContainerDragging());
    EXPECT_EQ(order(), QStringLiteral("bc"));
    delete a;
    // Neither the moves between lists, nor taking the card out, nor deleting it afterwards counts
    // as a removal. The signal is for cards destroyed while in the list.
    EXPECT_EQ(m_removed.count(), 0);

    // An index beyond the end is not refused; the card is still inserted.
    m_container->insertWidget(new ReorderableWidget(nullptr), 99);
    EXPECT_EQ(m_container->count(), 3);
    m_container->clear();
    EXPECT_EQ(m_container->count(), 0);
    // The end spacer and the stretch stay.
    EXPECT_EQ(layoutCount(), 2);
}

// Ownership stays with the caller because drag and drop events keep only a pointer to the data. It
// has to outlive both the enter and the drop event.
std::unique_ptr<QMimeData> cardData(const QByteArray& payload, const QString& format = CardFormat)
{
    auto data = std::make_unique<QMimeData>();
    data->setData(format, payload);
    return data;
}

TEST_F(ReorderableWidgetContainerTest, ADropInsertsWhereTheGapWas)
{
    build();
    m_container->setAcceptDrops(true);
    // A scroll area gets its drag events through the viewport, so they are sent there and not to
    // the container.
    QWidget* viewport = m_container->viewport();
    const auto data = cardData("d");
    // Position 31 lies in the upper half of b (30..59), so the gap opens before b, at index 1.
    QDragEnterEvent enter(QPoint(10, 31), Qt::CopyAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_TRUE(m_container->isDragging());
    // The end spacer is the gap, after a.
    EXPECT_EQ(layoutItem(1)->spacerItem() != nullptr, true);

    QDropEvent drop(QPointF(10, 31), Qt::CopyAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &drop);
    settle();
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(order(), QStringLiteral("adbc"));
    ASSERT_EQ(m_dropped.count(), 1);
    EXPECT_EQ(std::get<0>(m_dropped.calls[0]), 1);
    EXPECT_FALSE(m_container->isDragging());
    // The end spacer is back before the stretch.
    EXPECT_NE(layoutItem(layoutCount() - 2)->spacerItem(), nullptr);
    // The spacer has its resting height of 10 again, not the height of a gap for a card 30 high.
    EXPECT_EQ(layoutItem(layoutCount() - 2)->sizeHint().height(), 10);
}

TEST_F(ReorderableWidgetContainerTest, ADropAtTheEndGoesBeforeTheEndSpacerAndTheStretch)
{
    build();
    m_container->setAcceptDrops(true);
    const auto data = cardData("d");
    // The cards end at 89, so 250 is in the empty area below them and the drop index is 3, the
    // number of cards.
    QDragEnterEvent enter(QPoint(10, 250), Qt::CopyAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(m_container->viewport(), &enter);
    QDropEvent drop(QPointF(10, 250), Qt::CopyAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(m_container->viewport(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(order(), QStringLiteral("abcd"));
    EXPECT_EQ(std::get<0>(m_dropped.calls.at(0)), 3);
    // Four cards and two spacers. A card appended at the end of the layout would sit behind the
    // spacers, and items 4 and 5 would not both be spacers.
    EXPECT_EQ(layoutCount(), 6);
    EXPECT_NE(layoutItem(4)->spacerItem(), nullptr);
    EXPECT_NE(layoutItem(5)->spacerItem(), nullptr);
    // The dropped card can be dragged like the others.
    auto* d = static_cast<ReorderableWidget*>(m_container->widgetAt(3));
    EXPECT_EQ(d->container(), m_container);
}

TEST_F(ReorderableWidgetContainerTest, ADragThatLeavesClosesTheGapWithoutAChange)
{
    build();
    m_container->setAcceptDrops(true);
    const auto data = cardData("d");
    QDragEnterEvent enter(QPoint(10, 5), Qt::CopyAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(m_container->viewport(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    // The gap opened before a.
    EXPECT_NE(layoutItem(0)->spacerItem(), nullptr);
    QDragLeaveEvent leave;
    QApplication::sendEvent(m_container->viewport(), &leave);
    EXPECT_FALSE(m_container->isDragging());
    EXPECT_EQ(order(), QStringLiteral("abc"));
    EXPECT_EQ(m_dropped.count(), 0);
    EXPECT_NE(layoutItem(layoutCount() - 2)->spacerItem(), nullptr);
    // The spacer was moved and put back, not duplicated: three cards, end spacer and stretch.
    EXPECT_EQ(layoutCount(), 5);
}

// Each case departs from an acceptable drop in a single respect, so a refusal can be traced to
// that one rule.
struct RefusedDrop
{
    const char* name;
    QString format;
    QByteArray payload;
    bool acceptDrops;
};

class ReorderableWidgetContainerRefusal : public ReorderableListFixture,
                                          public ::testing::WithParamInterface<RefusedDrop>
{
};

TEST_P(ReorderableWidgetContainerRefusal, RefusesWithoutAChange)
{
    const RefusedDrop& c = GetParam();
    build();
    m_container->setAcceptDrops(c.acceptDrops);
    // The limit is 16 bytes, and the oversized case carries 17, the smallest size over it.
    m_container->setMaximumDropSize(16);
    const auto data = cardData(c.payload, c.format);
    QDragEnterEvent enter(QPoint(10, 31), Qt::CopyAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(m_container->viewport(), &enter);
    // The drop is sent whatever became of the enter event, and the order, the signal count and the
    // end spacer must all be as before.
    QDropEvent drop(QPointF(10, 31), Qt::CopyAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(m_container->viewport(), &drop);
    settle();
    EXPECT_FALSE(drop.isAccepted()) << c.name;
    EXPECT_EQ(order(), QStringLiteral("abc")) << c.name;
    EXPECT_EQ(m_dropped.count(), 0) << c.name;
    EXPECT_FALSE(m_container->isDragging()) << c.name;
    EXPECT_NE(layoutItem(layoutCount() - 2)->spacerItem(), nullptr) << c.name;
}

// Test names may not contain spaces, so the index is used ("case0") and the readable name appears
// in the failure messages.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReorderableWidgetContainerRefusal,
    ::testing::Values(RefusedDrop{"unknown format", QStringLiteral("text/plain"), "d", true},
                      RefusedDrop{"empty payload", CardFormat, "", true},
                      RefusedDrop{"oversized payload", CardFormat, QByteArray(17, 'x'), true},
                      RefusedDrop{"drops disabled", CardFormat, "d", false}),
    [](const ::testing::TestParamInfo<RefusedDrop>& info) { return "case" + std::to_string(info.index); });

TEST(ReorderableWidgetContainer, TheBaseTakesNoDrops)
{
    ReorderableWidgetContainer container;
    container.setAcceptDrops(true);
    // The list includes the format that the subclass accepts, which shows that the base class
    // refuses formats even with drops enabled.
    EXPECT_FALSE(container.canDropMimeData(QStringList{CardFormat, QStringLiteral("text/plain")}));
    QMimeData data;
    data.setText(QStringLiteral("x"));
    EXPECT_EQ(container.createWidgetFromMimeData(&data), nullptr);
    EXPECT_EQ(container.count(), 0);
}

} // namespace ReorderableWidgetContainerTestFile
