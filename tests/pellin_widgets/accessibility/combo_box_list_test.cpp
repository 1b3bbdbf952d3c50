// The rows of an open combo box's list as a reader of the screen meets
// them: through the lists' interface of ours (placed in the screen's pixels
// under a scale factor), each row answering as Qt's own interface answers
// at scale 1 (role, names, place) and as the list shows it (its state too),
// row by row again after the model changed while the list was open; a row
// pressed is chosen as Return chooses it.

#include "pellin_widgets/accessibility/item_list_accessible.h"
#include "support/answer_differences.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QComboBox>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace ComboBoxListTestFile {

std::string str(const QRect& rect)
{
    return std::to_string(rect.x()) + "," + std::to_string(rect.y()) + " " + std::to_string(rect.width()) + "x"
           + std::to_string(rect.height());
}

std::string stateOf(QAccessible::State state)
{
    quint64 bits = 0;
    static_assert(sizeof(state) <= sizeof(bits));
    std::memcpy(&bits, &state, sizeof(state));
    return std::to_string(bits);
}

using Answers = TestSupport::Answers;

// Every answer a reader asks of a row of the list; its state apart, since
// Qt's own interface leaves a disabled row's out (see below).
Answers rowAnswers(QAccessibleInterface& row, bool withState)
{
    Answers answers;
    answers.push_back("role " + std::to_string(row.role()));
    for (QAccessible::Text kind : {QAccessible::Name, QAccessible::Description, QAccessible::Value, QAccessible::Help})
        answers.push_back("text " + std::to_string(kind) + " '" + row.text(kind).toStdString() + "'");
    if (withState)
        answers.push_back("state " + stateOf(row.state()));
    answers.push_back("place " + str(row.rect()));
    answers.push_back("children " + std::to_string(row.childCount()));
    return answers;
}

// Every answer of the list and of its rows, row by row.
Answers listAnswers(QAccessibleInterface& list, bool withState = true)
{
    Answers answers;
    answers.push_back("role " + std::to_string(list.role()) + " rows " + std::to_string(list.childCount()) + " place "
                      + str(list.rect()));
    for (int at = 0; at < list.childCount(); ++at) {
        QAccessibleInterface* row = list.child(at);
        if (!row) {
            answers.push_back("row " + std::to_string(at) + " none");
            continue;
        }
        answers.push_back("row " + std::to_string(at) + " found at " + std::to_string(list.indexOfChild(row)));
        for (const std::string& answer : rowAnswers(*row, withState))
            answers.push_back("row " + std::to_string(at) + " " + answer);
    }
    return answers;
}

// What a reader must hear of the open list as it shows its rows: each row
// named by its text (or the text given for readers), described, placed
// where it is drawn, selectable and focusable where it can be chosen,
// disabled where it cannot, off the screen where the list must scroll to
// it, the current row selected and focused while the list has the focus.
Answers shownRows(QComboBox& box)
{
    QAbstractItemView& view = *box.view();
    Answers answers;
    answers.push_back("role " + std::to_string(QAccessible::List) + " rows " + std::to_string(box.count()) + " place "
                      + str(QRect(view.mapToGlobal(QPoint(0, 0)), view.size())));
    for (int at = 0; at < box.count(); ++at) {
        const QModelIndex index = box.model()->index(at, box.modelColumn(), box.rootModelIndex());
        const std::string row = "row " + std::to_string(at) + " ";
        answers.push_back(row + "found at " + std::to_string(at));
        answers.push_back(row + "role " + std::to_string(QAccessible::ListItem));
        const QString own = index.data(Qt::AccessibleTextRole).toString();
        answers.push_back(row + "text 0 '" + (own.isEmpty() ? index.data().toString() : own).toStdString() + "'");
        answers.push_back(row + "text 1 '" + index.data(Qt::AccessibleDescriptionRole).toString().toStdString() + "'");
        answers.push_back(row + "text 2 ''");
        answers.push_back(row + "text 3 ''");
        QAccessible::State state;
        state.selectable = bool(index.flags() & Qt::ItemIsSelectable);
        state.focusable = true;
        state.disabled = !(index.flags() & Qt::ItemIsEnabled);
        state.selected = at == view.currentIndex().row();
        state.focused = state.selected && view.hasFocus();
        const QRect drawn = view.visualRect(index);
        state.offscreen = !view.viewport()->rect().intersects(drawn);
        answers.push_back(row + "state " + stateOf(state));
        answers.push_back(row + "place " + str(QRect(view.viewport()->mapToGlobal(drawn.topLeft()), drawn.size())));
        answers.push_back(row + "children 0");
    }
    return answers;
}

Answers differences(const Answers& ours, const Answers& expected)
{
    return TestSupport::answerDifferences(ours, expected, "expected");
}

// A combo box of spaces in a shown window, its list open.
class AComboBoxsOpenList : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Qt's own interface of the list is the one the cache holds.
        QAccessible::removeFactory(&ItemListAccessible::create);
        for (const char* name : {"Lobby", "Atrium", "Stairs", "Roof"})
            m_model.appendRow(new QStandardItem(QString::fromLatin1(name)));
        m_model.item(2)->setEnabled(false);
        m_model.item(3)->setData(QStringLiteral("The roof garden"), Qt::AccessibleTextRole);
        m_model.item(1)->setData(QStringLiteral("Ground floor"), Qt::AccessibleDescriptionRole);
        m_box = new QComboBox(&m_window);
        m_box->setModel(&m_model);
        m_box->setCurrentIndex(1);
        (new QVBoxLayout(&m_window))->addWidget(m_box);
        m_window.resize(300, 200);
        m_window.show();
        QApplication::setActiveWindow(&m_window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
    }

    void TearDown() override { QAccessible::installFactory(&ItemListAccessible::create); }

    void open()
    {
        m_box->showPopup();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_box->view()->window()));
        ASSERT_TRUE(QTest::qWaitFor([this] { return m_box->view()->hasFocus(); }));
    }

    QWidget m_window;
    QStandardItemModel m_model;
    QComboBox* m_box = nullptr;
};

// As it opens, the rows answer as Qt's own interface answers, but for their
// state, which Qt 6.4's tells as ours but for a disabled row, not told
// disabled (ours tells it: a reader hears that it cannot be chosen; nor
// does ours give a list the table interface, as for every list). After keys and changes of the model while it is
// open, they answer for the rows as shown (Qt's own then answered for the
// rows it first found, at their old places, one of them empty).
TEST_F(AComboBoxsOpenList, AnswersAsQtsRowByRowAndAfterTheModelChanged)
{
    open();
    QAccessibleInterface* qts = QAccessible::queryAccessibleInterface(m_box->view());
    ASSERT_NE(qts, nullptr);
    ASSERT_EQ(dynamic_cast<ItemListAccessible*>(qts), nullptr) << "Qt's own interface is compared";
    // Ours stands beside Qt's, owned by the test (the cache holds Qt's).
    ItemListAccessible ours(m_box->view());
    EXPECT_EQ(differences(listAnswers(ours, false), listAnswers(*qts, false)), Answers()) << "as it opened";
    EXPECT_EQ(differences(listAnswers(ours), shownRows(*m_box)), Answers()) << "as it opened";

    // Down moves past the disabled row to the next a user can choose.
    QTest::keyClick(m_box->view(), Qt::Key_Down);
    ASSERT_EQ(m_box->view()->currentIndex().row(), 3);
    EXPECT_EQ(differences(listAnswers(ours), shownRows(*m_box)), Answers()) << "after Down";
    m_model.insertRow(0, new QStandardItem(QStringLiteral("Basement")));
    m_model.appendRow(new QStandardItem(QStringLiteral("Terrace")));
    QCoreApplication::processEvents();
    EXPECT_EQ(differences(listAnswers(ours), shownRows(*m_box)), Answers()) << "after two rows added";
    m_model.removeRow(2);
    m_model.item(0)->setText(QStringLiteral("Cellar"));
    QCoreApplication::processEvents();
    EXPECT_EQ(differences(listAnswers(ours), shownRows(*m_box)), Answers()) << "after a row removed, one renamed";
}

// A reader pressing a row of the open list chooses it as a user does with
// Return there: the combo box shows it, tells that it was chosen, and the
// list closes. A disabled row cannot be pressed.
TEST_F(AComboBoxsOpenList, ARowPressedIsChosenAsReturnChoosesIt)
{
    QAccessible::installFactory(&ItemListAccessible::create);
    QSignalSpy chosen(m_box, &QComboBox::activated);
    open();
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(m_box)->child(0);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(dynamic_cast<ItemListAccessible*>(list), nullptr);
    QAccessibleActionInterface* stairs = list->child(2)->actionInterface();
    ASSERT_NE(stairs, nullptr);
    EXPECT_FALSE(stairs->actionNames().contains(QAccessibleActionInterface::pressAction()));
    QAccessibleActionInterface* roof = list->child(3)->actionInterface();
    ASSERT_NE(roof, nullptr);
    ASSERT_TRUE(roof->actionNames().contains(QAccessibleActionInterface::pressAction()));
    roof->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_box->view()->isVisible(); }));
    EXPECT_EQ(m_box->currentIndex(), 3);
    EXPECT_EQ(m_box->currentText(), QStringLiteral("Roof"));
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.front().front().toInt(), 3);
}

} // namespace ComboBoxListTestFile
