// The card delegates of the application's lists over real item views and
// models: check marks toggled by click and Space, group membership taking its
// clicks, editors left alone while the user types, indentation and stripes of
// the space hierarchy, universe groups and the tag-set colour band.

#include "application/look_test_support.h"
#include "application/fake_services.h"
#include "application/open_project.h"
#include "archive/access.h"
#include "model/core/custom_tag_set.h"
#include "model/core/tag_set.h"
#include "style/checked_item_delegate.h"
#include "style/group_membership_item_delegate.h"
#include "style/grouped_universe_item_delegate.h"
#include "style/space_child_item_delegate.h"
#include "style/tag_set_delegate.h"
#include "style/tagging_item_delegate.h"

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

namespace ItemDelegatesTestFile {

using LookTest::ThemeFixture;

// The returned item belongs to the caller until a model's appendRow takes it over. Making an item
// checkable gives it the unchecked state when it has none, so the wanted state is set afterwards.
QStandardItem* checkableItem(const QString& text, Qt::CheckState state)
{
    auto* item = new QStandardItem(text);
    item->setCheckable(true);
    item->setCheckState(state);
    return item;
}

// A list view over a one-column model with the delegate under test. A Qt view doesn't take
// ownership of its delegate, so the tests that use this fixture allocate the delegate with new and
// then make it a child of the view, which deletes it at the end.
struct ListFixture
{
    explicit ListFixture(QAbstractItemDelegate* delegate)
    {
        view.setItemDelegate(delegate);
        view.setModel(&model);
        view.resize(300, 300);
    }
    // Row rectangles and clicks depend on a laid-out, exposed window, so tests append their rows
    // first and call this before asking for a row's centre.
    void show()
    {
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
    // The point is in viewport coordinates, which is why the tests send their clicks to
    // view.viewport() and not to the view itself.
    QPoint centre(int row) const { return view.visualRect(model.index(row, 0)).center(); }
    // The row must exist: item() returns null for a row without an item, and the result is
    // dereferenced.
    Qt::CheckState state(int row) const { return model.item(row)->checkState(); }

    // Declared before the view, so it is destroyed after it and the view never outlives the model
    // it shows.
    QStandardItemModel model;
    QListView view;
};

TEST(CheckedItemDelegate, ClicksAndSpaceToggleCheckableRowsOnly)
{
    ThemeFixture theme;
    auto* delegate = new CheckedItemDelegate;
    ListFixture list(delegate);
    // The view now deletes the delegate, and the plain pointer stays usable until the list fixture
    // goes at the end of the test.
    delegate->setParent(&list.view);
    list.model.appendRow(checkableItem(QStringLiteral("Checked"), Qt::Checked));
    list.model.appendRow(checkableItem(QStringLiteral("Partial"), Qt::PartiallyChecked));
    auto* plain = new QStandardItem(QIcon(QStringLiteral("lmri:/icons/add_active.svg")), QStringLiteral("Plain"));
    // These flags leave out user-checkable, and the item has no check-state data either. It is the
    // counterexample to the two checkable rows above.
    plain->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    list.model.appendRow(plain);
    list.show();

    // Left clicks: checked to unchecked, partial to checked.
    QTest::mouseClick(list.view.viewport(), Qt::LeftButton, {}, list.centre(0));
    EXPECT_EQ(list.state(0), Qt::Unchecked);
    QTest::mouseClick(list.view.viewport(), Qt::LeftButton, {}, list.centre(1));
    EXPECT_EQ(list.state(1), Qt::Checked);
    // A right click does nothing.
    QTest::mouseClick(list.view.viewport(), Qt::RightButton, {}, list.centre(1));
    EXPECT_EQ(list.state(1), Qt::Checked);
    // Space on the current row toggles it.
    list.model.item(1)->setCheckState(Qt::PartiallyChecked);
    // Key events act on the current row, so the view gets the focus and row 1 is made current
    // first. Unlike the mouse clicks, the key goes to the view and not to its viewport.
    list.view.setFocus();
    list.view.setCurrentIndex(list.model.index(1, 0));
    QTest::keyClick(&list.view, Qt::Key_Space);
    // Space follows the same rule as a click: a partial mark becomes checked, not unchecked.
    EXPECT_EQ(list.state(1), Qt::Checked);

    // The row that is not checkable keeps its own icon and ignores clicks.
    QStyleOptionViewItem option;
    // The option is filled by hand from the view so that cardForIndex can be asked directly,
    // without waiting for a paint.
    option.initFrom(&list.view);
    option.rect = list.view.visualRect(list.model.index(2, 0));
    const CardStyle card = delegate->cardForIndex(option, list.model.index(2, 0));
    EXPECT_TRUE(card.flags & CardStyle::HasIcon);
    EXPECT_FALSE(card.icon.isNull());
    // Equal cache keys mean the card carries the very icon of the item, not a check mark and not a
    // copy built from the same file.
    EXPECT_EQ(card.icon.cacheKey(), plain->icon().cacheKey());
    QTest::mouseClick(list.view.viewport(), Qt::LeftButton, {}, list.centre(2));
    // A delegate that toggled this row would have written a check state. The invalid variant shows
    // that nothing was written, which comparing with unchecked could not tell.
    EXPECT_FALSE(list.model.item(2)->data(Qt::CheckStateRole).isValid());

    // A checked row shows the On variant of the check mark.
    const CardStyle checked = delegate->cardForIndex(option, list.model.index(1, 0));
    // Row 1 is still checked from the Space key above. The card reports the mark twice, in the
    // style state and in the icon, and the two have to agree.
    EXPECT_TRUE(checked.state & QStyle::State_On);
    EXPECT_EQ(checked.icon.cacheKey(), delegate->checkIcon.cacheKey());
    list.model.item(1)->setCheckState(Qt::PartiallyChecked);
    const CardStyle partial = delegate->cardForIndex(option, list.model.index(1, 0));
    EXPECT_EQ(partial.icon.cacheKey(), delegate->partialIcon.cacheKey());
    // Partial has its own style flag: checked gives State_On, partial gives State_NoChange, each
    // with its own icon.
    EXPECT_TRUE(partial.state & QStyle::State_NoChange);
}

// A click on a membership row changes the mark only. The list's current row stays where it was, so
// membership can be edited while another row is current.
TEST(GroupMembershipItemDelegate, TakesTheClickWithoutMovingTheCurrentRow)
{
    ThemeFixture theme;
    auto* delegate = new GroupMembershipItemDelegate;
    ListFixture list(delegate);
    delegate->setParent(&list.view);
    for (int i = 0; i < 3; ++i) {
        QStandardItem* item = checkableItem(QStringLiteral("Group %1").arg(i), Qt::Unchecked);
        // The colour in Qt::UserRole comes back below as the card's left band.
        item->setData(QColor(Qt::red), Qt::UserRole);
        list.model.appendRow(item);
    }
    list.show();
    // Row 0 is made current so that a click on row 2 which also reached the view's normal handling
    // would show up as a changed current row.
    list.view.setCurrentIndex(list.model.index(0, 0));
    QTest::mouseClick(list.view.viewport(), Qt::LeftButton, {}, list.centre(2));
    EXPECT_EQ(list.state(2), Qt::Checked);
    EXPECT_EQ(list.view.currentIndex().row(), 0);

    QStyleOptionViewItem option;
    option.initFrom(&list.view);
    option.rect = list.view.visualRect(list.model.index(2, 0));
    const CardStyle card = delegate->cardForIndex(option, list.model.index(2, 0));
    EXPECT_EQ(card.icon.cacheKey(), delegate->checkedIcon.cacheKey());
    EXPECT_EQ(card.leftBandBrush.color(), QColor(Qt::red));
    EXPECT_EQ(card.layout, CardStyle::Small);
    EXPECT_EQ(card.title, QStringLiteral("Group 2"));
}

TEST(ItemDelegateEditor, AModelChangeLeavesAFocusedEditorAloneAndUpdatesAnUnfocusedOne)
{
    ThemeFixture theme;
    auto* delegate = new CheckedItemDelegate;
    ListFixture list(delegate);
    delegate->setParent(&list.view);
    auto* item = new QStandardItem(QStringLiteral("Lobby"));
    item->setEditable(true);
    list.model.appendRow(item);
    list.show();
    // The view creates the line edit through the delegate and parents it below itself, where
    // findChild can reach it.
    list.view.edit(list.model.index(0, 0));
    auto* editor = list.view.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->hasFrame());
    // Focus may arrive only after further events have run. The rule under test depends on it, so
    // the test can't go on before the editor really has it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->hasFocus(); }));
    // Stands for half-typed input. The setText on the item that follows emits dataChanged, which
    // makes the view offer the new value to the open editor through the delegate; the editor has
    // to keep "Lob".
    editor->setText(QStringLiteral("Lob"));
    item->setText(QStringLiteral("Foyer"));
    EXPECT_EQ(editor->text(), QStringLiteral("Lob"));

    // Without focus the editor follows the model; a whole selection stays
    // whole over the new text, a partial one is not widened.
    QLineEdit unfocused;
    // This line edit is never shown and so has no focus. The view doesn't know it, hence the
    // direct calls of setEditorData below.
    unfocused.setText(QStringLiteral("Lobby"));
    unfocused.selectAll();
    item->setText(QStringLiteral("Atrium"));
    delegate->setEditorData(&unfocused, list.model.index(0, 0));
    EXPECT_EQ(unfocused.text(), QStringLiteral("Atrium"));
    EXPECT_EQ(unfocused.selectedText(), QStringLiteral("Atrium"));
    // Selects "At" of "Atrium". After the update to "Hall" nothing is selected, whereas the whole
    // selection above was renewed over "Atrium".
    unfocused.setSelection(0, 2);
    item->setText(QStringLiteral("Hall"));
    delegate->setEditorData(&unfocused, list.model.index(0, 0));
    EXPECT_EQ(unfocused.text(), QStringLiteral("Hall"));
    EXPECT_TRUE(unfocused.selectedText().isEmpty());
    // The focused editor still holds what the user typed.
    EXPECT_EQ(editor->text(), QStringLiteral("Lob"));

    // The editor's text starts where the card's title starts.
    QStyleOptionViewItem option;
    option.initFrom(&list.view);
    option.rect = list.view.visualRect(list.model.index(0, 0));
    const CardStyle card = delegate->cardForIndex(option, list.model.index(0, 0));
    delegate->updateEditorGeometry(editor, option, list.model.index(0, 0));
    QStyleOptionFrame frame;
    frame.initFrom(editor);
    frame.rect = editor->rect();
    // The editor has no frame, so the style is asked for the text area of a frame of width zero;
    // another width would shift the rectangle compared below.
    frame.lineWidth = 0;
    const QRect contents = editor->style()->subElementRect(QStyle::SE_LineEditContents, &frame, editor);
    // Both sides are in viewport coordinates. The tolerance of one pixel covers rounding, since
    // widget positions are whole pixels and card positions are not.
    EXPECT_NEAR(editor->x() + contents.x(), card.rect.x() + cardTextLeft(card), 1.0);
}

// Two rows of depth 3 and 1 with their colours, painted onto an image.
TEST(SpaceChildItemDelegate, DepthIndentsAndEnclosingColoursStripe)
{
    ThemeFixture theme;
    // No view is involved here: the delegate lives on the stack, and cardForIndex and paint are
    // called directly with a hand-made option.
    SpaceChildItemDelegate delegate;
    // The delegate reads its data from roles the caller chooses, so these numbers have to match
    // the ones used in setData below.
    delegate.setDepthRole(Qt::UserRole + 2);
    delegate.setColourListRole(Qt::UserRole + 3);
    delegate.setColourRole(Qt::UserRole + 4);
    delegate.setHighlightRole(Qt::UserRole + 7);
    QStandardItemModel model;
    auto* deep = new QStandardItem(QStringLiteral("Corner"));
    deep->setData(3, Qt::UserRole + 2);
    // Two enclosing colours for a row of depth 3. They become the two stripes in the indent, while
    // the row's own green goes to the card's left band.
    deep->setData(QVariant::fromValue(QList<QColor>{QColor(Qt::red), QColor(Qt::blue)}), Qt::UserRole + 3);
    deep->setData(QColor(Qt::green), Qt::UserRole + 4);
    deep->setData(true, Qt::UserRole + 7);
    auto* top = new QStandardItem(QStringLiteral("Building"));
    top->setData(1, Qt::UserRole + 2);
    auto* none = new QStandardItem(QStringLiteral("Loose"));
    none->setData(0, Qt::UserRole + 2);
    model.appendRow(deep);
    model.appendRow(top);
    model.appendRow(none);

    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 200, 44);
    // Enabled but not focused, so the frame colour checked below comes from the highlight role and
    // not from keyboard focus.
    option.state = QStyle::State_Enabled;
    option.palette = QApplication::palette();
    const CardStyle card = delegate.cardForIndex(option, model.index(0, 0));
    // Depth 3 frees 20 pixels on the left and takes them from the width: 200 - 20 = 180. The right
    // edge stays at 200.
    EXPECT_EQ(card.rect, QRectF(20, 0, 180, 44));
    EXPECT_EQ(card.leftBandBrush.color(), QColor(Qt::green));
    EXPECT_EQ(card.focusFrameColour, theme.style().colour(VeskoStyle::Positive));
    EXPECT_EQ(card.layout, CardStyle::Medium);
    EXPECT_EQ(delegate.cardForIndex(option, model.index(1, 0)).rect, QRectF(0, 0, 200, 44));
    // Depth 0 is treated like depth 1. The indent doesn't turn negative and push the card out to
    // the left.
    EXPECT_EQ(delegate.cardForIndex(option, model.index(2, 0)).rect, QRectF(0, 0, 200, 44));

    QImage image = LookTest::transparentImage(200, 44);
    {
        // The inner scope ends the painter before the image is read.
        QPainter painter(&image);
        delegate.paint(&painter, option, model.index(0, 0));
    }
    // 4-pixel stripes at x 4 and 14 over the whole height.
    EXPECT_EQ(LookTest::colourBounds(image, Qt::red), QRect(4, 0, 4, 44));
    EXPECT_EQ(LookTest::colourBounds(image, Qt::blue), QRect(14, 0, 4, 44));
}

// The same row is laid out and painted twice, first flat and then as part of a titled group. Only
// State_Sibling in the option differs between the two.
TEST(GroupedUniverseItemDelegate, ARowOfATitledGroupIsIndentedWithABar)
{
    ThemeFixture theme;
    GroupedUniverseItemDelegate delegate;
    QStandardItemModel model;
    model.appendRow(new QStandardItem(QStringLiteral("Universe 1")));
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 200, 34);
    option.state = QStyle::State_Enabled;
    option.palette = QApplication::palette();
    // An unusual colour for the bar, so that its pixels can be told from anything the theme
    // paints.
    option.palette.setColor(QPalette::AlternateBase, QColor(1, 2, 3));
    EXPECT_EQ(delegate.cardForIndex(option, model.index(0, 0)).rect, QRectF(0, 0, 200, 34));
    EXPECT_EQ(delegate.sizeHint(option, model.index(0, 0)).width(), 50);
    QImage flat = LookTest::transparentImage(200, 34);
    {
        QPainter painter(&flat);
        delegate.paint(&painter, option, model.index(0, 0));
    }
    // Flat: the card starts at the left edge.
    EXPECT_GT(flat.pixelColor(9, 17).alpha(), 0);

    option.state |= QStyle::State_Sibling;
    const CardStyle card = delegate.cardForIndex(option, model.index(0, 0));
    // The indent of 10 comes off the width, 200 - 10 = 190, so the right edge doesn't move.
    EXPECT_EQ(card.rect, QRectF(10, 0, 190, 34));
    EXPECT_EQ(card.elideMode, Qt::ElideMiddle);
    QImage grouped = LookTest::transparentImage(200, 34);
    {
        QPainter painter(&grouped);
        delegate.paint(&painter, option, model.index(0, 0));
    }
    // A 4-pixel bar at x + 4 over the whole height, then the indented card.
    for (int y : {0, 17, 33}) {
        // The bar covers x 4 to 7. Columns 2 and 9 are the empty space on either side of it, and
        // the rows tested are the first, the middle and the last of the 34.
        for (int x = 4; x < 8; ++x)
            EXPECT_EQ(grouped.pixelColor(x, y), QColor(1, 2, 3)) << x << "," << y;
        EXPECT_EQ(grouped.pixelColor(2, y).alpha(), 0);
        EXPECT_EQ(grouped.pixelColor(9, y).alpha(), 0);
    }
}

TEST(TagSetDelegate, ATransparentTagSetGetsTheNeutralBandAndADisabledOneIsDrawnDisabled)
{
    ThemeFixture theme;
    AppTest::FakeServices services;
    AppTest::OpenProject open(services.flavour());
    ASSERT_TRUE(open.created);
    Archive::ObjectId clear = Archive::INVALID_OBJECT;
    Archive::ObjectId red = Archive::INVALID_OBJECT;
    {
        Archive::EditContext edit(open.db());
        auto transparent = std::make_shared<CustomTagSet>();
        // Alpha is zero, so the colour can't be seen and the band falls back to the palette's
        // AlternateBase.
        transparent->setColour(0x00000000u);
        // The call writes the new object's id into its second argument; the rows below refer to
        // the sets by these ids.
        Archive::addObject(TagSet::_getArrayId(), clear, Archive::PointerBase(transparent));
        auto off = std::make_shared<CustomTagSet>();
        off->setColour(0xFFFF0000u);
        off->setEnabled(false);
        Archive::addObject(TagSet::_getArrayId(), red, Archive::PointerBase(off));
        edit.commit();
    }
    TagSetDelegate delegate;
    QStandardItemModel model;
    // The first two rows name the sets just added, and 799 names none.
    for (const int id : {int(clear), int(red), 799}) {
        auto* item = new QStandardItem(QStringLiteral("Set"));
        item->setData(id, Qt::UserRole);
        model.appendRow(item);
    }
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 200, 70);
    option.state = QStyle::State_Enabled;
    option.palette = QApplication::palette();

    const CardStyle neutral = delegate.cardForIndex(option, model.index(0, 0));
    EXPECT_TRUE(neutral.flags & CardStyle::HasLeftBand);
    EXPECT_EQ(neutral.leftBandBrush.color(), QPalette().color(QPalette::AlternateBase));
    EXPECT_TRUE(neutral.state & QStyle::State_Enabled);
    const CardStyle disabled = delegate.cardForIndex(option, model.index(1, 0));
    EXPECT_EQ(disabled.leftBandBrush.color(), QColor(Qt::red));
    // The option passed in is enabled for this row too. The disabled look comes from the tag set
    // itself, which still keeps its red band.
    EXPECT_FALSE(disabled.state & QStyle::State_Enabled);
    // No such tag set, or the decoration switched off: the plain card.
    EXPECT_FALSE(delegate.cardForIndex(option, model.index(2, 0)).flags & CardStyle::HasLeftBand);
    // A role of -1 switches the lookup off. The row asked next is the first one, which had a band
    // a moment ago.
    delegate.tagSetIdRole = -1;
    EXPECT_FALSE(delegate.cardForIndex(option, model.index(0, 0)).flags & CardStyle::HasLeftBand);
}

// Without an open project the delegate draws the plain card instead of
// failing on the missing database.
TEST(TagSetDelegate, WithoutAProjectTheCardStaysPlain)
{
    ThemeFixture theme;
    TagSetDelegate delegate;
    QStandardItemModel model;
    auto* item = new QStandardItem(QStringLiteral("Set"));
    item->setData(3, Qt::UserRole);
    model.appendRow(item);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 200, 70);
    option.state = QStyle::State_Enabled;
    // Declared outside the macro, as EXPECT_NO_THROW runs its statement in a block of its own and
    // the card is checked afterwards.
    CardStyle card;
    EXPECT_NO_THROW(card = delegate.cardForIndex(option, model.index(0, 0)));
    EXPECT_FALSE(card.flags & CardStyle::HasLeftBand);
}

// A tagging delegate whose rows say their kind in Qt::UserRole.
class KindDelegate : public TaggingItemDelegate
{
public:
    // A row without the role reads as kind 0, which is neither heading nor chip below.
    int rowKind(const QModelIndex& index) const override { return index.data(Qt::UserRole).toInt(); }
    // Leaves the card as the base class built it, so only the sizes are under test.
    void decorateCard(CardStyle&, const QModelIndex&) const override {}
};

TEST(TaggingItemDelegate, HeadingsAndChipsTakeTheirSizes)
{
    ThemeFixture theme;
    KindDelegate delegate;
    QStandardItemModel model;
    // Kind 46 takes the full width of the option, 47 is as wide as its text plus a margin, and 0
    // gets a fixed size.
    for (int kind : {46, 47, 0}) {
        auto* item = new QStandardItem(QStringLiteral("Zone"));
        item->setData(kind, Qt::UserRole);
        model.appendRow(item);
    }
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 200, 44);
    option.font = QApplication::font();
    option.palette = QApplication::palette();
    EXPECT_EQ(delegate.sizeHint(option, model.index(0, 0)), QSize(200, 44));
    // Measured with the option's own font, so the expected chip width of text plus 48 holds with
    // whatever font the machine has.
    const int advance = QFontMetrics(option.font).horizontalAdvance(QStringLiteral("Zone"));
    EXPECT_EQ(delegate.sizeHint(option, model.index(1, 0)), QSize(advance + 48, 44));
    EXPECT_EQ(delegate.sizeHint(option, model.index(2, 0)), QSize(100, 44));
    delegate.layoutMode = TaggingItemDelegate::HeadingAbove;
    // The heading's height depends on the title font of the card, so the card is built from the
    // delegate's own template to learn that font.
    CardStyle card = makeCardStyle(option, model.index(0, 0), &delegate.cardTemplate, Qt::DisplayRole);
    EXPECT_EQ(delegate.sizeHint(option, model.index(0, 0)).height(), QFontMetrics(card.titleFont).height() + 14);
    // The layout mode changes headings only; a chip keeps its 44 pixels.
    EXPECT_EQ(delegate.sizeHint(option, model.index(1, 0)).height(), 44);
}

} // namespace ItemDelegatesTestFile
