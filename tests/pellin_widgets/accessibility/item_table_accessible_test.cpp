// A tree's rows and a table's cells as a reader of the screen meets them:
// named, described and stated as the view shows them, the rows under open
// branches only, the view's hidden rows and columns left out, the current
// cell focused only while the view has the focus (Qt's interface marked it
// focused wherever the focus was), a cell pressed chosen as a click chooses
// it; each cell read under its column's header cell (a table's under its
// row's too) as Qt's own interfaces give them. A combo box's items are shown
// only while its pop-up is.

#include "pellin_widgets/accessibility/focused_names.h"
#include "pellin_widgets/accessibility/item_table_accessible.h"

#include "support/wait_until.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace ItemTableAccessibleTestFile {

using AccessibilityTest::collectFocused;

QList<QStandardItem*> row(const QString& name, const QString& mode)
{
    return {new QStandardItem(name), new QStandardItem(mode)};
}

// A field beside a tree of makers and their types, as the fixture library's
// search shows them (the field first, where the focus starts).
class ATreeBesideAField : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_model.setHorizontalHeaderLabels({QStringLiteral("Type"), QStringLiteral("Mode")});
        QList<QStandardItem*> acme = row(QStringLiteral("Acme"), QString());
        acme.front()->appendRow(row(QStringLiteral("Spot"), QStringLiteral("16 bit")));
        acme.front()->appendRow(row(QStringLiteral("Wash"), QStringLiteral("8 bit")));
        m_model.appendRow(acme);
        QList<QStandardItem*> generic = row(QStringLiteral("Generic"), QString());
        generic.front()->appendRow(row(QStringLiteral("Dimmer"), QStringLiteral("1 channel")));
        m_model.appendRow(generic);
        auto* layout = new QVBoxLayout(&m_window);
        m_field = new QLineEdit;
        m_field->setAccessibleName(QStringLiteral("Search"));
        layout->addWidget(m_field);
        m_tree = new QTreeView;
        m_tree->setModel(&m_model);
        layout->addWidget(m_tree);
        m_tree->expand(m_model.index(0, 0));
        m_window.resize(400, 400);
        m_window.show();
        QApplication::setActiveWindow(&m_window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
    }

    std::vector<std::string> focused()
    {
        std::vector<std::string> found;
        collectFocused(QAccessible::queryAccessibleInterface(&m_window), found);
        return found;
    }

    // The name of each cell, row by row.
    static std::vector<std::string> cellNames(QAccessibleInterface& face)
    {
        std::vector<std::string> names;
        for (int i = 0; i < face.childCount(); ++i)
            names.push_back(face.child(i)->text(QAccessible::Name).toStdString());
        return names;
    }

    QWidget m_window;
    QStandardItemModel m_model;
    QLineEdit* m_field = nullptr;
    QTreeView* m_tree = nullptr;
};

TEST_F(ATreeBesideAField, ItsCurrentRowIsFocusedOnlyWhileTheTreeIs)
{
    const QModelIndex wash = m_model.index(1, 0, m_model.index(0, 0));
    m_tree->setCurrentIndex(wash);
    m_field->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), m_field);
    EXPECT_EQ(focused(), std::vector<std::string>{"Search"});

    m_tree->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), m_tree);
    EXPECT_EQ(focused(), std::vector<std::string>{"Wash"});
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(m_tree);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->focusChild(), face->child(4));
}

TEST_F(ATreeBesideAField, ItsRowsUnderOpenBranchesAreItsCellsInTheOrderShown)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(m_tree);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Tree);
    QAccessibleTableInterface* table = face->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->columnCount(), 2);
    EXPECT_EQ(table->rowCount(), 4);
    EXPECT_EQ(table->columnDescription(1), QStringLiteral("Mode"));
    EXPECT_EQ(cellNames(*face),
              (std::vector<std::string>{"Acme", "", "Spot", "16 bit", "Wash", "8 bit", "Generic", ""}));
    QAccessibleInterface* spotMode = table->cellAt(1, 1);
    ASSERT_NE(spotMode, nullptr);
    EXPECT_EQ(spotMode->role(), QAccessible::TreeItem);
    ASSERT_NE(spotMode->tableCellInterface(), nullptr);
    EXPECT_EQ(spotMode->tableCellInterface()->rowIndex(), 1);
    EXPECT_EQ(spotMode->tableCellInterface()->columnIndex(), 1);
    EXPECT_EQ(face->indexOfChild(spotMode), 3);
    // A branch says whether it opens and is open.
    EXPECT_TRUE(face->child(0)->state().expandable);
    EXPECT_TRUE(face->child(0)->state().expanded);
    EXPECT_TRUE(face->child(6)->state().collapsed);
    EXPECT_FALSE(face->child(2)->state().expandable);

    // Opened and closed, the branches' rows come and go at once.
    m_tree->expand(m_model.index(1, 0));
    EXPECT_EQ(table->rowCount(), 5);
    EXPECT_EQ(face->child(8)->text(QAccessible::Name), QStringLiteral("Dimmer"));
    m_tree->collapse(m_model.index(0, 0));
    EXPECT_EQ(cellNames(*face), (std::vector<std::string>{"Acme", "", "Generic", "", "Dimmer", "1 channel"}));
    // Rows a model gains are cells at once.
    m_model.appendRow(row(QStringLiteral("Zeta"), QStringLiteral("3 channels")));
    ASSERT_EQ(face->childCount(), 8);
    EXPECT_EQ(face->child(7)->text(QAccessible::Name), QStringLiteral("3 channels"));
    // Rows and columns the tree hides are left out.
    m_tree->setColumnHidden(1, true);
    m_tree->setRowHidden(0, QModelIndex(), true);
    QCoreApplication::processEvents();
    EXPECT_EQ(cellNames(*face), (std::vector<std::string>{"Generic", "Dimmer", "Zeta"}));
}

TEST_F(ATreeBesideAField, ACellPressedIsChosenAsAClickChoosesIt)
{
    m_tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(m_tree);
    ASSERT_NE(face, nullptr);
    QAccessibleActionInterface* actions = face->child(5)->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    const QModelIndex wash = m_model.index(1, 0, m_model.index(0, 0));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return m_tree->currentIndex() == wash.siblingAtColumn(1); }, 5000));
    // The tree selects rows: the row is selected, both its cells.
    EXPECT_TRUE(face->child(4)->state().selected);
    EXPECT_TRUE(face->child(5)->state().selected);
    EXPECT_FALSE(face->child(2)->state().selected);
    m_tree->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(focused(), std::vector<std::string>{"8 bit"});
}

// Each cell is named and stated as the table shows it.
TEST(ATablesCells, AreNamedAndStatedAsShown)
{
    const struct
    {
        const char* shown;
        const char* ownText; // the model's accessible text, if any
        Qt::ItemFlags flags;
        QVariant check;
        const char* heard;
        bool checkable;
        bool checked;
        bool disabled;
    } cases[] = {
        {"Lobby", nullptr, Qt::ItemIsEnabled | Qt::ItemIsSelectable, {}, "Lobby", false, false, false},
        {"<b>Bar</b>", nullptr, Qt::ItemIsEnabled, {}, "<b>Bar</b>", false, false, false},
        {"", nullptr, Qt::ItemIsEnabled, {}, "", false, false, false},
        {"U1", "Universe 1", Qt::ItemIsEnabled, {}, "Universe 1", false, false, false},
        {"Wash", nullptr, Qt::ItemIsEnabled | Qt::ItemIsUserCheckable, int(Qt::Checked), "Wash", true, true, false},
        {"Spot", nullptr, Qt::ItemIsEnabled | Qt::ItemIsUserCheckable, int(Qt::Unchecked), "Spot", true, false, false},
        {"Gone", nullptr, Qt::NoItemFlags, {}, "Gone", false, false, true},
    };
    QStandardItemModel model(int(std::size(cases)), 2);
    model.setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Address")});
    for (int at = 0; at < int(std::size(cases)); ++at) {
        auto* item = new QStandardItem(QString::fromUtf8(cases[at].shown));
        item->setFlags(cases[at].flags);
        if (cases[at].ownText)
            item->setData(QString::fromUtf8(cases[at].ownText), Qt::AccessibleTextRole);
        if (cases[at].check.isValid())
            item->setData(cases[at].check, Qt::CheckStateRole);
        model.setItem(at, 0, item);
        model.setItem(at, 1, new QStandardItem(QString::number(at + 1)));
    }
    QTableView view;
    view.setModel(&model);
    view.resize(400, 400);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&view);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Table);
    ASSERT_NE(face->tableInterface(), nullptr);
    EXPECT_EQ(face->tableInterface()->rowCount(), int(std::size(cases)));
    EXPECT_EQ(face->tableInterface()->columnDescription(0), QStringLiteral("Name"));
    for (int at = 0; at < int(std::size(cases)); ++at) {
        SCOPED_TRACE(cases[at].shown);
        QAccessibleInterface* cell = face->tableInterface()->cellAt(at, 0);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->role(), QAccessible::Cell);
        EXPECT_EQ(cell->text(QAccessible::Name), QString::fromUtf8(cases[at].heard));
        EXPECT_EQ(cell->state().checkable, cases[at].checkable);
        EXPECT_EQ(cell->state().checked, cases[at].checked);
        EXPECT_EQ(cell->state().disabled, cases[at].disabled);
        EXPECT_FALSE(cell->state().invisible);
        EXPECT_EQ(face->tableInterface()->cellAt(at, 1)->text(QAccessible::Name), QString::number(at + 1));
    }
    // A column moved by its header is read where it is shown.
    view.horizontalHeader()->moveSection(1, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(face->tableInterface()->cellAt(0, 0)->text(QAccessible::Name), QStringLiteral("1"));
    EXPECT_EQ(face->tableInterface()->columnDescription(0), QStringLiteral("Address"));
}

std::string placeOf(const QRect& rect)
{
    return std::to_string(rect.x()) + "," + std::to_string(rect.y()) + " " + std::to_string(rect.width()) + "x"
           + std::to_string(rect.height());
}

// What a reader is told of the header cells each cell is read under.
std::vector<std::string> headerAnswers(QAccessibleInterface& face)
{
    std::vector<std::string> answers;
    QAccessibleTableInterface* table = face.tableInterface();
    if (!table)
        return {"no table"};
    for (int row = 0; row < table->rowCount(); ++row)
        for (int column = 0; column < table->columnCount(); ++column) {
            const std::string at = std::to_string(row) + "," + std::to_string(column) + " ";
            QAccessibleInterface* cell = table->cellAt(row, column);
            QAccessibleTableCellInterface* inTable = cell ? cell->tableCellInterface() : nullptr;
            if (!inTable) {
                answers.push_back(at + "no cell");
                continue;
            }
            const std::pair<const char*, QList<QAccessibleInterface*>> kinds[] = {
                {"column", inTable->columnHeaderCells()}, {"row", inTable->rowHeaderCells()}};
            for (const auto& [kind, headers] : kinds) {
                answers.push_back(at + kind + " headers " + std::to_string(headers.size()));
                for (QAccessibleInterface* header : headers) {
                    // Held by the registry from here (Qt's own hands out
                    // new ones each time).
                    QAccessible::uniqueId(header);
                    const QAccessible::State state = header->state();
                    answers.push_back(at + kind + " valid " + std::to_string(header->isValid()) + " role "
                                      + std::to_string(header->role()) + " '"
                                      + header->text(QAccessible::Name).toStdString() + "' '"
                                      + header->text(QAccessible::Description).toStdString() + "' invisible "
                                      + std::to_string(state.invisible) + " disabled " + std::to_string(state.disabled)
                                      + " at " + placeOf(header->rect()) + " children "
                                      + std::to_string(header->childCount()) + " parent's view "
                                      + std::to_string(header->parent() && header->parent()->object() == face.object())
                                      + " window " + std::to_string(header->window() == face.window()));
                }
            }
        }
    return answers;
}

// Qt's own interface of the view, held by the registry for the view's life
// (asked before anything asks for ours).
QAccessibleInterface* qtsInterfaceOf(QAbstractItemView& view)
{
    QAccessible::removeFactory(&ItemTableAccessible::create);
    QAccessibleInterface* qts = QAccessible::queryAccessibleInterface(&view);
    QAccessible::installFactory(&ItemTableAccessible::create);
    return qts;
}

// Ours and Qt's own interface tell alike of the view's header cells.
void expectHeadersAsQts(QAbstractItemView& view, QAccessibleInterface* qts, const std::string& what)
{
    ASSERT_NE(qts, nullptr) << what;
    ASSERT_EQ(dynamic_cast<ItemTableAccessible*>(qts), nullptr) << what << ": Qt's own interface is compared";
    ItemTableAccessible ours(&view);
    const std::vector<std::string> answers = headerAnswers(ours);
    EXPECT_EQ(answers, headerAnswers(*qts)) << what;
    EXPECT_GT(answers.size(), std::size_t(view.model()->rowCount() * 2)) << what;
}

// A reader moving along a row hears each column's header: each cell is
// read under its column's header cell, and a table's under its row's, as
// Qt's own interfaces give them (a tree's, a table's); the column moved by
// its header keeps its own. A header hidden is not read (Qt's own give its
// cells): a table without its row numbers, a tree without its header.
TEST(ACellsHeaders, AreGivenAsQtsOwnInterfacesGiveThem)
{
    QStandardItemModel model(3, 2);
    model.setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Address")});
    model.setHeaderData(1, Qt::Horizontal, QStringLiteral("DMX address"), Qt::AccessibleTextRole);
    model.setHeaderData(1, Qt::Horizontal, QStringLiteral("The first channel"), Qt::AccessibleDescriptionRole);
    const char* names[] = {"Lobby", "Bar", "Stair"};
    for (int at = 0; at < 3; ++at) {
        model.setItem(at, 0, new QStandardItem(QString::fromUtf8(names[at])));
        model.setItem(at, 1, new QStandardItem(QString::number(at * 16 + 1)));
    }
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* table = new QTableView;
    table->setModel(&model);
    auto* numbered = new QTableView;
    numbered->setModel(&model);
    numbered->verticalHeader()->hide();
    auto* tree = new QTreeView;
    tree->setModel(&model);
    auto* bare = new QTreeView;
    bare->setModel(&model);
    bare->setHeaderHidden(true);
    for (QWidget* view : std::initializer_list<QWidget*>{table, numbered, tree, bare})
        layout->addWidget(view);
    QAccessibleInterface* qtsTable = qtsInterfaceOf(*table);
    QAccessibleInterface* qtsTree = qtsInterfaceOf(*tree);
    window.resize(400, 600);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    expectHeadersAsQts(*table, qtsTable, "a table");
    expectHeadersAsQts(*tree, qtsTree, "a tree");
    const struct
    {
        QAbstractItemView* view;
        const char* what;
        int columnHeaders;
    } hidden[] = {{numbered, "a table without its row numbers", 1}, {bare, "a tree without its header", 0}};
    for (const auto& [view, what, columnHeaders] : hidden) {
        ItemTableAccessible ours(view);
        ASSERT_NE(ours.tableInterface(), nullptr) << what;
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 2; ++column) {
                QAccessibleTableCellInterface* cell = ours.tableInterface()->cellAt(row, column)->tableCellInterface();
                EXPECT_EQ(cell->rowHeaderCells().size(), 0) << what;
                EXPECT_EQ(cell->columnHeaderCells().size(), columnHeaders) << what;
            }
    }

    ItemTableAccessible face(table);
    table->horizontalHeader()->moveSection(1, 0);
    QCoreApplication::processEvents();
    QAccessibleInterface* first = face.tableInterface()->cellAt(0, 0);
    ASSERT_NE(first, nullptr);
    const QList<QAccessibleInterface*> headers = first->tableCellInterface()->columnHeaderCells();
    ASSERT_EQ(headers.size(), 1);
    EXPECT_EQ(headers.front()->text(QAccessible::Name), QStringLiteral("DMX address"));
    EXPECT_EQ(headers.front()->role(), QAccessible::ColumnHeader);
    // The same cell asked again: the same header cell.
    EXPECT_EQ(first->tableCellInterface()->columnHeaderCells(), headers);
    // The description is kept beside it.
    EXPECT_EQ(face.tableInterface()->columnDescription(0), QStringLiteral("Address"));
}

// A combo box's items are shown to a reader while its pop-up is open, not
// while it is closed (they were reported showing all the time).
TEST(AComboBoxsItems, AreShownOnlyWhileItsPopUpIs)
{
    QWidget window;
    auto* combo = new QComboBox(&window);
    combo->addItems({QStringLiteral("Light"), QStringLiteral("Dark")});
    (new QVBoxLayout(&window))->addWidget(combo);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(combo);
    ASSERT_NE(box, nullptr);
    QAccessibleInterface* list = box->child(0);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->childCount(), 2);
    EXPECT_EQ(list->child(1)->text(QAccessible::Name), QStringLiteral("Dark"));
    EXPECT_TRUE(list->child(0)->state().invisible);
    EXPECT_TRUE(list->child(1)->state().invisible);

    combo->showPopup();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(combo->view()->window()));
    EXPECT_FALSE(list->child(0)->state().invisible);
    EXPECT_FALSE(list->child(1)->state().invisible);
    combo->hidePopup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !combo->view()->isVisible(); }));
    EXPECT_TRUE(list->child(1)->state().invisible);
}

} // namespace ItemTableAccessibleTestFile
