// A reader asking of a view while the view is being destroyed (as it
// hides in QWidget's destructor) hears nothing of it and reaches none of
// its parts: the view's interface and its items are invalid from the
// moment the view's own destructor has run, with no children, no place, no
// text or actions and no state but invalid, and the signals it followed
// reach nothing of it. Run under the address and undefined-behaviour
// sanitizers, which catch a call into the parts already gone.

#include "pellin_widgets/accessibility/accessible_factories.h"
#include "pellin_widgets/accessibility/view_accessible.h"
#include "pellin_widgets/input/segmented_control.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTreeView>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace ViewAccessibleTestFile {

// What a reader finds of an interface: its name, state and place, then
// each child's.
struct Heard
{
    bool valid = true;
    int children = -1;
    bool invalidState = false;
    QRect place;
    int childrenAnswering = 0;
    bool otherInterfaces = false;
};

Heard askAsAReader(QAccessibleInterface& face)
{
    Heard heard;
    heard.valid = face.isValid();
    heard.children = face.childCount();
    heard.invalidState = face.state().invalid;
    heard.place = face.rect();
    (void)face.text(QAccessible::Name);
    (void)face.focusChild();
    (void)face.childAt(1, 1);
    for (int index = 0; index < heard.children; ++index)
        if (QAccessibleInterface* child = face.child(index)) {
            (void)child->text(QAccessible::Name);
            (void)child->state();
            (void)child->rect();
            ++heard.childrenAnswering;
        }
    if (auto* table = face.tableInterface()) {
        (void)table->rowCount();
        (void)table->selectedCells();
    }
    heard.otherInterfaces = face.textInterface() || face.valueInterface() || face.actionInterface();
    if (auto* text = face.textInterface())
        (void)text->text(0, text->characterCount());
    if (auto* actions = face.actionInterface())
        (void)actions->actionNames();
    return heard;
}

// A reader that asks of the view's interface, and of one of its items, as
// the view hides in its destruction: QWidget's destructor hides a shown
// widget (a reader is told) after the view's own destructor has run. A
// reader holds the interfaces by their ids (the desktop's bridge names them
// so), which Qt keeps until then.
class ReaderAtHide : public QObject
{
public:
    ReaderAtHide(QWidget& view, QAccessible::Id viewId, QAccessible::Id itemId, Heard& heard, Heard& item)
        : QObject(&view)
        , m_viewId(viewId)
        , m_itemId(itemId)
        , m_heard(heard)
        , m_item(item)
    {
        view.installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Hide || m_asked)
            return false;
        m_asked = true;
        if (QAccessibleInterface* face = QAccessible::accessibleInterface(m_viewId))
            m_heard = askAsAReader(*face);
        if (QAccessibleInterface* face = QAccessible::accessibleInterface(m_itemId))
            m_item = askAsAReader(*face);
        return false;
    }

private:
    const QAccessible::Id m_viewId;
    const QAccessible::Id m_itemId;
    Heard& m_heard;
    Heard& m_item;
    bool m_asked = false;
};

class ViewDestroyedWhileAsked : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AccessibleFactories::install(AccessibleFactories::framework());
        for (const char* row : {"Patch", "Fixtures", "Scenes"})
            model.appendRow(new QStandardItem(QString::fromLatin1(row)));
    }

    // Shows the view, asks of it and of its first item as a reader would
    // (the interfaces are made and kept), then destroys the view, which the
    // reader asks again as it hides.
    Heard destroyWhileAsked(std::unique_ptr<QWidget> view, bool withItems = true)
    {
        view->resize(300, 200);
        view->show();
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(view.get());
        EXPECT_NE(dynamic_cast<ViewAccessible*>(face), nullptr) << view->metaObject()->className();
        if (!face)
            return {};
        before = askAsAReader(*face);
        QAccessibleInterface* first = withItems ? face->child(0) : nullptr;
        EXPECT_EQ(first != nullptr, withItems);
        Heard during;
        new ReaderAtHide(*view, QAccessible::uniqueId(face), first ? QAccessible::uniqueId(first) : 0, during, item);
        view.reset();
        EXPECT_FALSE(during.valid) << "the reader was not told of the hide";
        return during;
    }

    QStandardItemModel model;
    Heard before;
    Heard item;
};

void expectNothingHeard(const Heard& before, const Heard& during, const Heard& item)
{
    EXPECT_TRUE(before.valid);
    EXPECT_GT(before.childrenAnswering, 0);
    EXPECT_FALSE(during.valid);
    EXPECT_EQ(during.children, 0);
    EXPECT_TRUE(during.invalidState);
    EXPECT_TRUE(during.place.isNull());
    EXPECT_FALSE(during.otherInterfaces);
    EXPECT_FALSE(item.valid);
    EXPECT_TRUE(item.invalidState);
    EXPECT_TRUE(item.place.isNull());
}

TEST_F(ViewDestroyedWhileAsked, ASegmentedControlAnswersNothing)
{
    auto control = std::make_unique<SegmentedControl>();
    control->addSegment(QStringLiteral("Day"));
    control->addSegment(QStringLiteral("Week"));
    control->addSegment(QStringLiteral("Month"));
    const Heard during = destroyWhileAsked(std::move(control));
    expectNothingHeard(before, during, item);
}

TEST_F(ViewDestroyedWhileAsked, AListAnswersNothing)
{
    auto list = std::make_unique<QListView>();
    list->setModel(&model);
    const Heard during = destroyWhileAsked(std::move(list));
    expectNothingHeard(before, during, item);
}

TEST_F(ViewDestroyedWhileAsked, ATreeAnswersNothing)
{
    auto tree = std::make_unique<QTreeView>();
    tree->setModel(&model);
    const Heard during = destroyWhileAsked(std::move(tree));
    expectNothingHeard(before, during, item);
}

TEST_F(ViewDestroyedWhileAsked, ATabBarAnswersNothing)
{
    auto bar = std::make_unique<QTabBar>();
    bar->addTab(QStringLiteral("Plan"));
    bar->addTab(QStringLiteral("Patch"));
    const Heard during = destroyWhileAsked(std::move(bar));
    expectNothingHeard(before, during, item);
}

// Qt's controls, which ours answer for at every scale: no text, value or
// action is reached.
TEST_F(ViewDestroyedWhileAsked, AFieldASpinBoxAndAButtonAnswerNothing)
{
    auto field = std::make_unique<QLineEdit>(QStringLiteral("Atrium"));
    const Heard fieldHeard = destroyWhileAsked(std::move(field), false);
    EXPECT_TRUE(before.otherInterfaces);
    EXPECT_FALSE(fieldHeard.valid);
    EXPECT_TRUE(fieldHeard.invalidState);
    EXPECT_FALSE(fieldHeard.otherInterfaces);
    auto box = std::make_unique<QSpinBox>();
    const Heard boxHeard = destroyWhileAsked(std::move(box), false);
    EXPECT_FALSE(boxHeard.valid);
    EXPECT_TRUE(boxHeard.invalidState);
    EXPECT_FALSE(boxHeard.otherInterfaces);
    auto button = std::make_unique<QPushButton>(QStringLiteral("Upload"));
    const Heard buttonHeard = destroyWhileAsked(std::move(button), false);
    EXPECT_FALSE(buttonHeard.valid);
    EXPECT_TRUE(buttonHeard.invalidState);
    EXPECT_FALSE(buttonHeard.otherInterfaces);
}

// A signal the interface followed, sent from the middle of the view's
// destruction, reaches nothing of it.
TEST_F(ViewDestroyedWhileAsked, AModelChangeDuringTheDestructionReachesNothing)
{
    auto list = std::make_unique<QListView>();
    list->setModel(&model);
    list->show();
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(list.get());
    ASSERT_NE(face, nullptr);
    ASSERT_EQ(face->childCount(), 3);
    // The model gains a row as the view hides in its destruction.
    struct ChangeAtHide : QObject
    {
        ChangeAtHide(QWidget& view, QStandardItemModel& rows)
            : QObject(&view)
            , m_rows(rows)
        {
            view.installEventFilter(this);
        }
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Hide)
                m_rows.appendRow(new QStandardItem(QStringLiteral("Schedules")));
            return false;
        }
        QStandardItemModel& m_rows;
    };
    new ChangeAtHide(*list, model);
    list.reset();
    EXPECT_EQ(model.rowCount(), 4);
}

} // namespace ViewAccessibleTestFile
