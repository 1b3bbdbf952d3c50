// A reader asking of a view while the view is being destroyed (a child of
// it going, the focus moving on) hears nothing of it and reaches none of
// its parts: the view's interface is invalid from the moment its own
// destructor has run, with no children, no place and no state but invalid,
// and the signals it followed reach nothing of it. Run under the address
// and undefined-behaviour sanitizers, which catch a call into the parts
// already gone.

#include "pellin_widgets/accessibility/accessible_factories.h"
#include "pellin_widgets/accessibility/view_accessible.h"
#include "pellin_widgets/input/segmented_control.h"

#include <QAccessible>
#include <QListView>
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
    return heard;
}

// A child of the view that asks of the view's interface as it goes: Qt
// deletes a widget's children after the widget's own destructor has run.
class AskingChild : public QWidget
{
public:
    AskingChild(QWidget& view, Heard& heard) : QWidget(&view), m_view(view), m_heard(heard) {}
    ~AskingChild() override
    {
        if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&m_view))
            m_heard = askAsAReader(*face);
    }

private:
    QWidget& m_view;
    Heard& m_heard;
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

    // Shows the view, asks of it as a reader would (its interface is made
    // and kept), then destroys it while a child asks again.
    Heard destroyWhileAsked(std::unique_ptr<QWidget> view)
    {
        view->resize(300, 200);
        view->show();
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(view.get());
        EXPECT_NE(dynamic_cast<ViewAccessible*>(face), nullptr) << view->metaObject()->className();
        if (face)
            before = askAsAReader(*face);
        Heard during;
        new AskingChild(*view, during);
        view.reset();
        return during;
    }

    QStandardItemModel model;
    Heard before;
};

void expectNothingHeard(const Heard& before, const Heard& during)
{
    EXPECT_TRUE(before.valid);
    EXPECT_GT(before.childrenAnswering, 0);
    EXPECT_FALSE(during.valid);
    EXPECT_EQ(during.children, 0);
    EXPECT_TRUE(during.invalidState);
    EXPECT_TRUE(during.place.isNull());
}

TEST_F(ViewDestroyedWhileAsked, ASegmentedControlAnswersNothing)
{
    auto control = std::make_unique<SegmentedControl>();
    control->addSegment(QStringLiteral("Day"));
    control->addSegment(QStringLiteral("Week"));
    control->addSegment(QStringLiteral("Month"));
    expectNothingHeard(before, destroyWhileAsked(std::move(control)));
}

TEST_F(ViewDestroyedWhileAsked, AListAnswersNothing)
{
    auto list = std::make_unique<QListView>();
    list->setModel(&model);
    expectNothingHeard(before, destroyWhileAsked(std::move(list)));
}

TEST_F(ViewDestroyedWhileAsked, ATreeAnswersNothing)
{
    auto tree = std::make_unique<QTreeView>();
    tree->setModel(&model);
    expectNothingHeard(before, destroyWhileAsked(std::move(tree)));
}

TEST_F(ViewDestroyedWhileAsked, ATabBarAnswersNothing)
{
    auto bar = std::make_unique<QTabBar>();
    bar->addTab(QStringLiteral("Plan"));
    bar->addTab(QStringLiteral("Patch"));
    expectNothingHeard(before, destroyWhileAsked(std::move(bar)));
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
    struct ChangingChild : QWidget
    {
        ChangingChild(QWidget& view, QStandardItemModel& rows) : QWidget(&view), m_rows(rows) {}
        ~ChangingChild() override { m_rows.appendRow(new QStandardItem(QStringLiteral("Schedules"))); }
        QStandardItemModel& m_rows;
    };
    new ChangingChild(*list, model);
    list.reset();
    EXPECT_EQ(model.rowCount(), 4);
}

} // namespace ViewAccessibleTestFile
