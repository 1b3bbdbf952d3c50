// The connections an interface of drawn items keeps to hear its view go
// with the interface: Qt may drop the interface while the view lives (its
// cache emptied at the application's end, a reader asking it to), and a
// signal of the view afterwards reaches nothing of it.

#include "pellin_widgets/accessibility/virtual_items_accessible.h"

#include <QAccessible>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace VirtualItemsConnectionsTestFile {

class Counting : public VirtualItemsAccessible
{
public:
    Counting(QSpinBox* view, int& heard) : VirtualItemsAccessible(view, QAccessible::List)
    {
        follow(view, &QSpinBox::valueChanged, [&heard] { ++heard; });
        follow(view, &QSpinBox::editingFinished, [&heard] { heard += 100; });
    }
    int itemCount() const override { return 0; }
    QString itemText(int, QAccessible::Text) const override { return {}; }
    QAccessible::State itemState(int) const override { return {}; }
    QAccessible::Role itemRole(int) const override { return QAccessible::ListItem; }
    QRect itemRect(int) const override { return {}; }
};

TEST(VirtualItemsConnections, AnInterfaceDroppedWhileItsViewLivesHearsItNoMore)
{
    QSpinBox view;
    int heard = 0;
    auto* face = new Counting(&view, heard);
    const QAccessible::Id id = QAccessible::registerAccessibleInterface(face);
    view.setValue(3);
    EXPECT_EQ(heard, 1);
    QAccessible::deleteAccessibleInterface(id);
    view.setValue(4);
    emit view.editingFinished();
    EXPECT_EQ(heard, 1);
}

TEST(VirtualItemsConnections, ConnectionsCutByTheSubclassAreCutOnce)
{
    QSpinBox view;
    int heard = 0;
    auto* face = new Counting(&view, heard);
    const QAccessible::Id id = QAccessible::registerAccessibleInterface(face);
    face->cutConnections();
    view.setValue(5);
    EXPECT_EQ(heard, 0);
    QAccessible::deleteAccessibleInterface(id);
}

} // namespace VirtualItemsConnectionsTestFile
