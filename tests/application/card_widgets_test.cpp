// The card widgets and the object view over real widgets and models: a card
// label painting the same under the mouse, the header's hide-when-empty
// lines, and the object view's pages, actions, separator and delete keys.

#include "application/look_test_support.h"
#include "style/card_button.h"
#include "style/card_label.h"
#include "style/object_view_widget.h"
#include "style/vesko_header_label.h"
#include "style/vesko_progress_bar.h"
#include "style/vesko_subtitle_label.h"
#include "style/vesko_title_label.h"

#include <QAction>
#include <QListView>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace CardWidgetsTestFile {

using LookTest::ThemeFixture;

// Renders the widget itself rather than the screen, so other windows cannot get into the picture.
QImage grab(QWidget& widget)
{
    return widget.grab().toImage();
}

TEST(CardLabel, PaintsTheSameHoveredOrNot)
{
    ThemeFixture theme;
    CardLabel label;
    label.setText(QStringLiteral("Lobby"));
    label.resize(200, 70);
    label.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&label));
    const QImage plain = grab(label);
    // Hover is simulated without a pointer: this attribute is what Qt turns into the mouse-over
    // state when a style option is filled from the widget.
    label.setAttribute(Qt::WA_UnderMouse, true);
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(&label, &enter);
    const QImage hovered = grab(label);
    EXPECT_EQ(plain, hovered);
    // Two empty images would also be equal, so the label must really have painted something.
    EXPECT_GT(LookTest::countPainted(plain), 100);
    EXPECT_EQ(label.sizeHint(), label.minimumSizeHint());
    // The label may grow sideways but never below its hint, and its height stays at the hint.
    EXPECT_EQ(label.sizePolicy().horizontalPolicy(), QSizePolicy::MinimumExpanding);
    EXPECT_EQ(label.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
}

TEST(CardButton, ShowsItsIconOnlyWhenTheCardSaysSo)
{
    ThemeFixture theme;
    CardButton button;
    button.setText(QStringLiteral("Choose"));
    QPixmap red(32, 32);
    red.fill(Qt::red);
    button.setIcon(QIcon(red));
    button.resize(240, 70);
    // The button sizes its icon by the style's tool bar metric, not by the 32 pixels of the
    // pixmap.
    const int side = button.style()->pixelMetric(QStyle::PM_ToolBarIconSize);
    EXPECT_EQ(button.iconSize(), QSize(side, side));
    // The stored card has no icon flag: no red pixels.
    EXPECT_EQ(LookTest::countColour(grab(button), Qt::red), 0);
    // The card is read at every paint, so changing the flag is enough and the icon need not be set
    // again.
    button.card.flags |= CardStyle::HasIcon;
    EXPECT_GT(LookTest::countColour(grab(button), Qt::red), 0);
}

TEST(VeskoHeaderLabel, EmptyLinesHideOnlyWhenAsked)
{
    ThemeFixture theme;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* header = new VeskoHeaderLabel;
    // Adding the header to the layout makes it a child of the window, which then deletes it.
    layout->addWidget(header);
    layout->addStretch(1);
    header->setSubtitle(QStringLiteral("Nothing here yet"));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The title is empty here and still shown: hiding has to be asked for.
    EXPECT_TRUE(header->titleLabel()->isVisible());
    const int subtitleAt = header->subtitleLabel()->y();

    header->setHideWhenEmpty(VeskoHeaderLabel::HideEmptyTitle, true);
    EXPECT_FALSE(header->titleLabel()->isVisible());
    // Hiding a label only schedules the new layout. Without these two steps the subtitle would
    // still be at its old position when it is compared.
    QCoreApplication::processEvents();
    header->layout()->activate();
    EXPECT_LT(header->subtitleLabel()->y(), subtitleAt);
    // Setting a text brings the hidden line back, with no further call.
    header->setTitle(QStringLiteral("Users"));
    EXPECT_TRUE(header->titleLabel()->isVisible());

    header->setTitle(QString());
    header->setSubtitle(QString());
    // 3 sets the flags of title and subtitle together, so both emptied lines disappear at once.
    header->setHideWhenEmpty(3, true);
    EXPECT_FALSE(header->titleLabel()->isVisible());
    EXPECT_FALSE(header->subtitleLabel()->isVisible());
    // Taking the flags away shows both lines again although they are still empty.
    header->setHideWhenEmpty(3, false);
    EXPECT_TRUE(header->titleLabel()->isVisible());
    EXPECT_TRUE(header->subtitleLabel()->isVisible());

    EXPECT_EQ(header->titleLabel()->alignment(), Qt::AlignCenter);
    EXPECT_TRUE(header->titleLabel()->wordWrap());
    EXPECT_EQ(header->titleLabel()->font(), VeskoStyle::titleFont());
    EXPECT_EQ(header->subtitleLabel()->font(), VeskoStyle::subtitleFont());
}

TEST(VeskoProgressBar, IsNeverSqueezedBelowItsNaturalSize)
{
    VeskoProgressBar bar;
    // Layouts do not shrink a widget below its minimum size hint, so making it equal to the size
    // hint protects the bar.
    EXPECT_EQ(bar.minimumSizeHint(), bar.sizeHint());
}

TEST(ObjectViewWidget, SwitchesBetweenTheEmptyPageAndTheList)
{
    ThemeFixture theme;
    // The widget is created without a parent, so the test has to own it.
    std::unique_ptr<ObjectViewWidget> widget(ObjectViewWidget::create());
    QStringListModel model;
    widget->setModel(&model);
    EXPECT_EQ(widget->currentPage(), ObjectViewWidget::EmptyPage);
    // The page follows the model's own signals; the widget is not told about the new row.
    model.insertRows(0, 1);
    EXPECT_EQ(widget->currentPage(), ObjectViewWidget::ListPage);
    // One row added and one removed leaves one, so the list stays. Only removing the last row
    // brings the empty page back.
    model.insertRows(1, 1);
    model.removeRows(0, 1);
    EXPECT_EQ(widget->currentPage(), ObjectViewWidget::ListPage);
    model.removeRows(0, 1);
    EXPECT_EQ(widget->currentPage(), ObjectViewWidget::EmptyPage);
    // Setting the whole list resets the model instead of inserting rows, so the page has to follow
    // resets too.
    model.setStringList({QStringLiteral("Admin")});
    EXPECT_EQ(widget->currentPage(), ObjectViewWidget::ListPage);
    model.setStringList({});
    EXPECT_EQ(widget->currentPage(), ObjectViewWidget::EmptyPage);

    // A model replaced: the old one no longer decides.
    QStringListModel other({QStringLiteral("Guest")});
    widget->setModel(&other);
    EXPECT_EQ(widget->currentPage(), ObjectViewWidget::ListPage);
    // The old model is filled while the new one is emptied, so a widget still listening to the old
    // one would show the wrong page.
    model.setStringList({QStringLiteral("Admin")});
    other.setStringList({});
    EXPECT_EQ(widget->currentPage(), ObjectViewWidget::EmptyPage);

    // A root of another model means the top level of the view's own.
    QStandardItemModel tree;
    auto* parent = new QStandardItem(QStringLiteral("Parent"));
    tree.appendRow(parent);
    widget->setModel(&other);
    widget->setRootIndex(tree.index(0, 0));
    EXPECT_FALSE(widget->rootIndex().isValid());

    // The empty page's header hides empty lines.
    EXPECT_EQ(widget->emptyHeader()->hideWhenEmpty(), 3);
    widget->setEmptyTitle(QStringLiteral("No users"));
    EXPECT_EQ(widget->emptyHeader()->titleLabel()->text(), QStringLiteral("No users"));
}

TEST(ObjectViewWidget, ActionsSeparatorAndDeleteKeys)
{
    ThemeFixture theme;
    std::unique_ptr<ObjectViewWidget> widget(ObjectViewWidget::create());
    // Numbers outside the known actions give null, so a caller with a computed number has to check
    // the result.
    EXPECT_EQ(widget->action(4), nullptr);
    EXPECT_EQ(widget->action(-1), nullptr);
    QAction* add = widget->action(ObjectViewWidget::AddAction);
    QAction* remove = widget->action(ObjectViewWidget::DeleteAction);
    QAction* edit = widget->action(ObjectViewWidget::EditAction);
    QAction* settings = widget->action(ObjectViewWidget::SettingsAction);
    // At the start only Add can be used; the others wait for the page to show and enable them.
    EXPECT_TRUE(add->isVisible() && add->isEnabled());
    EXPECT_FALSE(remove->isVisible() || remove->isEnabled());
    EXPECT_FALSE(edit->isVisible() || edit->isEnabled());
    EXPECT_FALSE(settings->isVisible());
    EXPECT_FALSE(widget->separatorAction()->isVisible());
    // Polishing normally happens just before a widget is first shown. This one is still hidden, so
    // it is asked for before the texts are read.
    widget->ensurePolished();
    EXPECT_EQ(add->text(), QStringLiteral("Add"));
    EXPECT_EQ(settings->text(), QStringLiteral("Settings"));

    // The separator: settings shown beside a shown action.
    settings->setVisible(true);
    EXPECT_TRUE(widget->separatorAction()->isVisible());
    // Settings is still visible but now stands alone, so there is nothing to separate.
    add->setVisible(false);
    EXPECT_FALSE(widget->separatorAction()->isVisible());
    add->setVisible(true);

    QSignalSpy added(widget.get(), &ObjectViewWidget::addNewItem);
    add->trigger();
    EXPECT_EQ(added.size(), 1);

    QStringListModel model({QStringLiteral("Admin"), QStringLiteral("Guest")});
    widget->setModel(&model);
    widget->resize(300, 300);
    widget->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
    // Keys reach the actions only through the focused view of an active window, so the test waits
    // for the focus before it types.
    widget->activateWindow();
    widget->view()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return widget->view()->hasFocus(); }));
    // Making the second row current also selects it, and this is the selection the delete signal
    // has to carry.
    widget->view()->setCurrentIndex(model.index(1, 0));
    QSignalSpy deleted(widget.get(), &ObjectViewWidget::deleteItems);
    // Hidden and disabled: the keys do nothing.
    QTest::keyClick(widget->view(), Qt::Key_Delete);
    EXPECT_EQ(deleted.size(), 0);
    // Visible but still disabled is not enough for the key.
    remove->setVisible(true);
    QTest::keyClick(widget->view(), Qt::Key_Delete);
    EXPECT_EQ(deleted.size(), 0);
    remove->setEnabled(true);
    QTest::keyClick(widget->view(), Qt::Key_Delete);
    QTest::keyClick(widget->view(), Qt::Key_Backspace);
    ASSERT_EQ(deleted.size(), 2);
    // The first emission's first argument is the list of selected indexes.
    const auto selection = deleted.at(0).at(0).value<QModelIndexList>();
    ASSERT_EQ(selection.size(), 1);
    EXPECT_EQ(selection.at(0).row(), 1);
    // The reverse case: enabled but hidden. Delete needs both, so hiding the action also turns its
    // keys off.
    remove->setVisible(false);
    QTest::keyClick(widget->view(), Qt::Key_Delete);
    EXPECT_EQ(deleted.size(), 2);

    QSignalSpy edited(widget.get(), &ObjectViewWidget::editItems);
    edit->trigger();
    EXPECT_EQ(edited.size(), 0); // disabled
    edit->setEnabled(true);
    // Edit is still hidden here and its trigger works all the same: triggering an action directly
    // needs it enabled only.
    edit->trigger();
    EXPECT_EQ(edited.size(), 1);
}

// Pages name the actions through the interface.
class UserActionTexts : public ObjectViewActionInterface
{
public:
    // Only the Add text is replaced; the other actions keep their default texts.
    void setAddActionText(QAction* action) override { action->setText(QStringLiteral("Add User")); }
};

TEST(ObjectViewWidget, PagesNameTheActionsThemselves)
{
    ThemeFixture theme;
    // Passed by address and declared before the widget, so it is still alive whenever the widget
    // asks it for a text.
    UserActionTexts texts;
    std::unique_ptr<ObjectViewWidget> widget(
        ObjectViewWidget::create(std::make_unique<QListView>(), &texts));
    widget->ensurePolished();
    EXPECT_EQ(widget->action(ObjectViewWidget::AddAction)->text(), QStringLiteral("Add User"));
    EXPECT_EQ(widget->action(ObjectViewWidget::DeleteAction)->text(), QStringLiteral("Delete"));
    // The override sets a text only, so the icon still comes from the widget.
    EXPECT_FALSE(widget->action(ObjectViewWidget::AddAction)->icon().isNull());
}

// Two object views in one window: Delete acts on the view that has the
// focus only, instead of being ambiguous between them.
TEST(ObjectViewWidget, DeleteGoesToTheViewWithTheFocus)
{
    ThemeFixture theme;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    ObjectViewWidget* first = ObjectViewWidget::create(nullptr, &window);
    ObjectViewWidget* second = ObjectViewWidget::create(nullptr, &window);
    layout->addWidget(first);
    layout->addWidget(second);
    QStringListModel users({QStringLiteral("Admin")});
    QStringListModel groups({QStringLiteral("Installers")});
    first->setModel(&users);
    second->setModel(&groups);
    // Delete is visible and enabled in both views, so if the first stays silent, only the missing
    // focus can be the reason.
    for (ObjectViewWidget* widget : {first, second}) {
        widget->action(ObjectViewWidget::DeleteAction)->setVisible(true);
        widget->action(ObjectViewWidget::DeleteAction)->setEnabled(true);
    }
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    second->view()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return second->view()->hasFocus(); }));
    QSignalSpy firstDeleted(first, &ObjectViewWidget::deleteItems);
    QSignalSpy secondDeleted(second, &ObjectViewWidget::deleteItems);
    QTest::keyClick(second->view(), Qt::Key_Delete);
    EXPECT_EQ(firstDeleted.size(), 0);
    EXPECT_EQ(secondDeleted.size(), 1);
}

} // namespace CardWidgetsTestFile
