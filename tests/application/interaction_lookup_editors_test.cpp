// The mapping, scene-number and tag-level transform editors on a real
// project activated by the real engine (controller 0, two spaces, the first
// with four scenes, an occupancy tag set): the numbered table's model, view
// and delegate with drops built as another application's would be, the
// draggable card list's payload, the number and level dialogs, the value
// proxies and their cards, and the editors working on the binding editor's
// working copy through their real lists, actions, keys and dialogs.

#include "application/interaction_bindings_project.h"
#include "commands/operations/scene_operations.h"
#include "helpers/configure_interaction_bindings/drag_enabled_scene_model.h"
#include "helpers/configure_interaction_bindings/drag_enabled_tag_model.h"
#include "helpers/configure_interaction_bindings/draggable_card_list_view.h"
#include "helpers/configure_interaction_bindings/fraction_input_dialog.h"
#include "helpers/configure_interaction_bindings/interaction_binding_editor.h"
#include "helpers/configure_interaction_bindings/number_input_dialog.h"
#include "helpers/configure_interaction_bindings/object_id_payload.h"
#include "helpers/configure_interaction_bindings/scene_lookup_list_view.h"
#include "helpers/configure_interaction_bindings/scene_lookup_model.h"
#include "helpers/configure_interaction_bindings/scene_lookup_transform_widget.h"
#include "helpers/configure_interaction_bindings/scene_number_item_delegate.h"
#include "helpers/configure_interaction_bindings/scene_number_proxy_model.h"
#include "helpers/configure_interaction_bindings/scene_number_transform_widget.h"
#include "helpers/configure_interaction_bindings/tag_fraction_item_delegate.h"
#include "helpers/configure_interaction_bindings/tag_fraction_proxy_model.h"
#include "helpers/configure_interaction_bindings/tag_fraction_transform_widget.h"
#include "helpers/configure_interaction_bindings/tag_lookup_model.h"
#include "helpers/configure_interaction_bindings/tag_lookup_transform_widget.h"
#include "model/interfaces/scene_lookup_transform_definition.h"
#include "model/interfaces/scene_number_transform_definition.h"
#include "model/interfaces/tag_fraction_transform_definition.h"
#include "model/interfaces/tag_lookup_transform_definition.h"
#include "models/scene_model.h"
#include "models/tag_model.h"
#include "pellin_widgets/models/archive_object_model.h"
#include "style/vesko_header_label.h"
#include "style/vesko_subtitle_label.h"
#include "text_utils/text_utils.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace InteractionLookupEditorsTestFile {

using Ids = std::vector<std::uint32_t>;
// Marks an empty slot in the lookup tables. It has all 32 bits set, and a drop that carries it as
// an id is refused.
constexpr std::uint32_t None = 0xFFFFFFFFu;

// The caller owns the result. The tests keep it in a unique_ptr, because dropMimeData() only reads
// the payload it is handed.
QMimeData* payload(const QString& type, const QByteArray& bytes)
{
    auto* data = new QMimeData;
    data->setData(type, bytes);
    return data;
}

// The viewport point of a slot's clear button, empty when it shows none.
std::optional<QPoint> clearButtonPoint(const TransformLookupListView& view, int row)
{
    const QModelIndex index = view.model()->index(row, 0);
    QStyleOptionViewItem option;
    option.initFrom(view.viewport());
    option.widget = &view;
    option.rect = view.visualRect(index);
    // Asks for the card as it looks under the pointer, since the clear button is part of the card
    // only then.
    const CardStyle card = view.lookupDelegate()->hoveredCard(option, index);
    const int y = option.rect.center().y();
    // Scans leftwards at mid height, so the first hit is the button's right edge. Two pixels
    // further left lies inside the button and not on its border: a hit at x = 290 gives a click at
    // 288.
    for (int x = option.rect.right(); x > option.rect.left(); --x)
        if (cardActionAt(card, QPointF(x, y)).id == TransformLookupItemDelegate::ClearAction)
            return QPoint(x - 2, y);
    return std::nullopt;
}

// Fills in the style option as a view would and returns the delegate's card description, so
// titles, colours and buttons can be compared without reading pixels. The view's delegate has to
// be an AbstractVeskoItemDelegate, as the static_cast does not check it.
CardStyle cardOf(const QListView& view, const QModelIndex& index, bool hovered = false)
{
    QStyleOptionViewItem option;
    // initFrom() also takes over whether the real pointer is above the viewport, which would make
    // results depend on where it happens to be; the hover flag is therefore reset afterwards.
    option.initFrom(view.viewport());
    option.widget = &view;
    option.rect = view.visualRect(index);
    // As the view draws it with the pointer elsewhere, or over it.
    option.state &= ~QStyle::State_MouseOver;
    if (hovered)
        option.state |= QStyle::State_MouseOver;
    return static_cast<AbstractVeskoItemDelegate*>(view.itemDelegate())->cardForIndex(option, index);
}

// Extends the project to four scenes in spaces[0] against one in spaces[1], collects the ids of
// the tags and adds a binding editor on the engine's services. Tests get the editor's working copy
// from editCopyOf and compare it with what the widgets and models show.
class LookupEditors : public AppTest::InteractionBindingsProject
{
protected:
    void SetUp() override
    {
        AppTest::InteractionBindingsProject::SetUp();
        if (HasFatalFailure())
            return;
        edit([&] {
            for (int i = 0; i < 3; ++i)
                moreScenes.push_back(VeskoOperations::createStaticKindScene(SpaceLocation{spaces[0], QPointF()}, 0));
        });
        editor = std::make_unique<InteractionBindingEditor>(services());
        // Tags are rows below their set in the tag model, so they are read with the set as parent
        // and `tags` follows the model's order.
        const QModelIndex set = engine->tagModel().indexForTagSet(std::int32_t(tagSet));
        for (int row = 0; row < engine->tagModel().rowCount(set); ++row)
            tags.push_back(engine->tagModel().index(row, 0, set).data(TagModel::ObjectIdRole).toUInt());
        // Some tests use tags[1], so fewer than two tags has to stop the test here.
        ASSERT_GE(tags.size(), 2u);
    }
    void TearDown() override
    {
        // The editor was built on the engine's services, so it goes before the base class tears
        // the project down.
        editor.reset();
        AppTest::InteractionBindingsProject::TearDown();
    }
    template <typename Definition>
    std::shared_ptr<Definition> editCopyOf(const InteractionPropertyKey& source, const InteractionPropertyKey& sink,
                                           std::unique_ptr<Definition> definition = std::make_unique<Definition>())
    {
        // Both ends are set before the transform, and the copy exists only after
        // beginTransformEdit(). The result is the editor's own working copy, shared with it, so a
        // test sees at once what a widget writes. The cast gives null when the copy is of another
        // kind, which callers assert against.
        editor->setSource(source);
        editor->setSink(sink);
        editor->setTransform(std::move(definition));
        editor->beginTransformEdit();
        return std::dynamic_pointer_cast<Definition>(editor->editCopy());
    }
    // The scenes of the first space: its own and the three added.
    Ids firstSpaceScenes() const
    {
        Ids all{scenes[0]};
        all.insert(all.end(), moreScenes.begin(), moreScenes.end());
        return all;
    }
    std::unique_ptr<InteractionBindingEditor> editor;
    Ids moreScenes;
    Ids tags;
};

// The numbered table.

TEST_F(LookupEditors, EmptySlotsReadEmptyInTheWindowColourWithoutHover)
{
    SceneLookupModel model;
    model.setObjectIds(Ids(8, None));
    SceneLookupListView view;
    view.setModel(&model);
    view.resize(300, 500);
    view.show();
    ASSERT_EQ(model.rowCount(), 8);
    for (int row = 0; row < 8; ++row) {
        // Asks for the hovered look on purpose: an empty slot has to ignore the pointer, so it
        // shows neither the hover state nor a clear button.
        const CardStyle card = cardOf(view, model.index(row), true);
        EXPECT_EQ(card.title, QStringLiteral("%1: Empty").arg(row));
        EXPECT_FALSE(card.state & QStyle::State_MouseOver);
        EXPECT_FALSE(card.state & QStyle::State_Enabled);
        // With background and frame both in the window colour, an empty slot does not stand out as
        // a card.
        EXPECT_EQ(card.backgroundColour, card.palette.color(QPalette::Window));
        EXPECT_EQ(card.frameColour, card.palette.color(QPalette::Window));
        EXPECT_TRUE(card.actions.empty());
    }
    // Compared as a whole, so the slot takes drops but can be neither selected nor dragged.
    EXPECT_EQ(model.flags(model.index(0)), Qt::ItemIsDropEnabled | Qt::ItemIsEnabled);
}

TEST_F(LookupEditors, DropsFillSlotsFromTheTargetAndEndNoLaterThanTheLast)
{
    SceneLookupModel model;
    model.setObjectIds(Ids(8, None));
    QSignalSpy changed(&model, &SceneLookupModel::sceneIdsChanged);
    QSignalSpy data(&model, &QAbstractItemModel::dataChanged);
    const QString type = model.mimeTypes().constFirst();
    EXPECT_EQ(type, "application/x-com-lumericontrols-sceneids");

    std::unique_ptr<QMimeData> one(payload(type, ObjectIdPayload::encode({scenes[1]})));
    // Row and column -1 with a valid parent is how Qt views report a drop on top of an item, so
    // the target slot is the parent's row, here 5.
    EXPECT_TRUE(model.dropMimeData(one.get(), Qt::CopyAction, -1, -1, model.index(5)));
    Ids expected(8, None);
    expected[5] = scenes[1];
    EXPECT_EQ(model.objectIds(), expected);
    ASSERT_EQ(data.count(), 1);
    EXPECT_EQ(data.at(0).at(0).toModelIndex().row(), 5);
    EXPECT_EQ(data.at(0).at(1).toModelIndex().row(), 5);
    EXPECT_EQ(changed.count(), 1);

    const Ids three{moreScenes[0], moreScenes[1], moreScenes[2]};
    std::unique_ptr<QMimeData> block(payload(type, ObjectIdPayload::encode(three)));
    // Three ids dropped on slot 6 of 8 would run past the end, so the block moves back to start at
    // 8 - 3 = 5. That replaces the scene the first drop left in slot 5.
    EXPECT_TRUE(model.dropMimeData(block.get(), Qt::CopyAction, -1, -1, model.index(6)));
    expected[5] = three[0];
    expected[6] = three[1];
    expected[7] = three[2];
    EXPECT_EQ(model.objectIds(), expected);
    // One dataChanged spans the whole block, rows 5 to 7, and sceneIdsChanged goes out once per
    // drop, not once per slot.
    EXPECT_EQ(data.at(1).at(0).toModelIndex().row(), 5);
    EXPECT_EQ(data.at(1).at(1).toModelIndex().row(), 7);
    EXPECT_EQ(changed.count(), 2);
    // The model gives the bare scene name; the number in front of it, as in "1: Empty", appears
    // only on the delegate's card.
    EXPECT_EQ(model.index(6).data().toString(), TextUtils::sceneName(three[1]));

    // An empty payload is taken and changes nothing.
    std::unique_ptr<QMimeData> empty(payload(type, QByteArray()));
    EXPECT_TRUE(model.dropMimeData(empty.get(), Qt::CopyAction, -1, -1, model.index(0)));
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(LookupEditors, DropsTheTableCannotHoldAreRefusedAndChangeNothing)
{
    SceneLookupModel model;
    model.setObjectIds(Ids(3, None));
    QSignalSpy changed(&model, &SceneLookupModel::sceneIdsChanged);
    const QString type = model.mimeTypes().constFirst();
    // One id takes four bytes, so the odd-length case below has five, which is no whole number of
    // ids.
    const QByteArray scene = ObjectIdPayload::encode({scenes[0]});
    struct Case {
        const char* what;
        QString type;
        QByteArray bytes;
        Qt::DropAction action;
        int row;
        QModelIndex parent;
    };
    // Each case departs from a drop that would be taken in the way its first field names. In the
    // last one four ids meet three slots, so moving the block back towards slot 0 cannot make it
    // fit.
    const Case cases[] = {
        {"between rows", type, scene, Qt::CopyAction, 1, QModelIndex()},
        {"below the last row", type, scene, Qt::CopyAction, -1, QModelIndex()},
        {"a move", type, scene, Qt::MoveAction, -1, model.index(0)},
        {"another MIME type", QStringLiteral("text/plain"), scene, Qt::CopyAction, -1, model.index(0)},
        {"the tag MIME type", QString::fromLatin1(TagLookupModel::MimeType), scene, Qt::CopyAction, -1,
         model.index(0)},
        {"an odd length", type, scene + QByteArray(1, '\0'), Qt::CopyAction, -1, model.index(0)},
        {"no scene of the project", type, ObjectIdPayload::encode({4000}), Qt::CopyAction, -1, model.index(0)},
        {"the empty-slot marker", type, ObjectIdPayload::encode({None}), Qt::CopyAction, -1, model.index(0)},
        {"more ids than slots", type,
         ObjectIdPayload::encode({scenes[0], scenes[1], moreScenes[0], moreScenes[1]}), Qt::CopyAction, -1,
         model.index(2)},
    };
    // All cases use the same model, which works because a refused drop leaves the table as it was;
    // that is checked after each one.
    for (const Case& c : cases) {
        std::unique_ptr<QMimeData> data(payload(c.type, c.bytes));
        EXPECT_FALSE(model.dropMimeData(data.get(), c.action, c.row, -1, c.parent)) << c.what;
        EXPECT_EQ(model.objectIds(), Ids(3, None)) << c.what;
    }
    EXPECT_FALSE(model.dropMimeData(nullptr, Qt::CopyAction, -1, -1, model.index(0)));
    // Counts over all the refusals above, so none of them may announce a change, not even one that
    // leaves the ids equal.
    EXPECT_EQ(changed.count(), 0);

    // The filter a lookup editor sets keeps out existing scenes of other spaces.
    model.setObjectFilter([&](std::uint32_t id) { return id == scenes[0]; });
    // This scene exists in the project, so it is the filter alone that keeps it out; the drop
    // after it shows that the filter lets its own scene through.
    std::unique_ptr<QMimeData> other(payload(type, ObjectIdPayload::encode({scenes[1]})));
    EXPECT_FALSE(model.dropMimeData(other.get(), Qt::CopyAction, -1, -1, model.index(0)));
    std::unique_ptr<QMimeData> own(payload(type, scene));
    EXPECT_TRUE(model.dropMimeData(own.get(), Qt::CopyAction, -1, -1, model.index(0)));
    EXPECT_EQ(model.objectIds(), (Ids{scenes[0], None, None}));
}

TEST_F(LookupEditors, LoadingEmitsNoChangeWhileDropsAndClearsDo)
{
    SceneLookupModel model;
    QSignalSpy changed(&model, &SceneLookupModel::sceneIdsChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    // Loading resets the model but does not report a change. Otherwise an editor that fills its
    // table would take the load for an edit by the user and write it back.
    model.setObjectIds({scenes[0], None, scenes[1]});
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(changed.count(), 0);
    // Three refusals: a text in place of an id, a role other than the default one, and row 7 of a
    // table with three slots, whose index is invalid.
    EXPECT_FALSE(model.setData(model.index(0), QStringLiteral("x")));
    EXPECT_FALSE(model.setData(model.index(0), 3u, Qt::DisplayRole));
    EXPECT_FALSE(model.setData(model.index(7), 3u));
    EXPECT_EQ(changed.count(), 0);
    // Writing the empty marker is how a slot is cleared. The signal carries the whole table, not
    // just the slot that changed.
    EXPECT_TRUE(model.setData(model.index(2), QVariant(None)));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<Ids>(), (Ids{scenes[0], None, None}));
}

TEST_F(LookupEditors, TheClearButtonOfAHoveredSlotEmptiesIt)
{
    SceneLookupModel model;
    model.setObjectIds({None, scenes[0], scenes[1]});
    QSignalSpy changed(&model, &SceneLookupModel::sceneIdsChanged);
    SceneLookupListView view;
    view.setModel(&model);
    view.resize(320, 400);
    view.show();
    // The button is found from the row's rectangle, so the view has to be laid out and shown
    // first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

    EXPECT_EQ(cardOf(view, model.index(1)).title, QStringLiteral("1: ") + TextUtils::sceneName(scenes[0]));
    EXPECT_TRUE(cardOf(view, model.index(1)).actions.empty());
    EXPECT_EQ(cardOf(view, model.index(1), true).actions.size(), 1u);
    // Slot 0 is empty and has nothing to clear, so it offers no button even when hovered.
    EXPECT_FALSE(clearButtonPoint(view, 0));
    const std::optional<QPoint> button = clearButtonPoint(view, 1);
    ASSERT_TRUE(button);
    // The pointer is moved first, because the button belongs to the hovered card and the press has
    // to find it there.
    QTest::mouseMove(view.viewport(), *button);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, *button);
    EXPECT_EQ(model.objectIds(), (Ids{None, None, scenes[1]}));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(cardOf(view, model.index(1), true).title, QStringLiteral("1: Empty"));
    // A click elsewhere on a card does nothing.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(model.index(2)).topLeft() + QPoint(8, 8));
    EXPECT_EQ(model.objectIds(), (Ids{None, None, scenes[1]}));
}

TEST_F(LookupEditors, DraggedScenesAndTagsAreTheirIdsBigEndianInSelectionOrder)
{
    DragEnabledSceneModel drag;
    drag.setSourceModel(&engine->sceneModel());
    DraggableCardListView view;
    view.setModel(&drag);
    EXPECT_TRUE(drag.flags(drag.index(0, 0)) & Qt::ItemIsDragEnabled);
    // Nothing selected gives no payload at all, not an empty one.
    EXPECT_EQ(view.selectionMimeData(), nullptr);
    const QModelIndex first = ArchiveObjectModel::indexOfObject(&drag, moreScenes[1]);
    const QModelIndex second = ArchiveObjectModel::indexOfObject(&drag, scenes[0]);
    ASSERT_TRUE(first.isValid() && second.isValid());
    view.selectionModel()->select(first, QItemSelectionModel::Select);
    view.selectionModel()->select(second, QItemSelectionModel::Select);
    std::unique_ptr<QMimeData> data(view.selectionMimeData());
    ASSERT_NE(data, nullptr);
    const QByteArray bytes = data->data(QString::fromLatin1(SceneLookupModel::MimeType));
    ASSERT_EQ(bytes.size(), 8);
    // The expected order is read from the selection model and not assumed, so the test holds
    // wherever the two scenes stand in the list.
    Ids inOrder;
    for (const QModelIndex& index : view.selectionModel()->selectedIndexes())
        inOrder.push_back(index.data(ArchiveObjectModel::ObjectIdRole).toUInt());
    // Puts the bytes together by hand instead of calling ObjectIdPayload::decode, so a mistake
    // shared by encoder and decoder would still show. Each byte passes through uint8_t first, as
    // char may be signed. The bytes 0, 0, 1, 2 give 258.
    const auto bigEndian = [&](int at) {
        return (std::uint32_t(std::uint8_t(bytes[at])) << 24) | (std::uint32_t(std::uint8_t(bytes[at + 1])) << 16)
               | (std::uint32_t(std::uint8_t(bytes[at + 2])) << 8) | std::uint32_t(std::uint8_t(bytes[at + 3]));
    };
    EXPECT_EQ((Ids{bigEndian(0), bigEndian(4)}), inOrder);

    DragEnabledTagModel tagDrag;
    tagDrag.setSourceModel(&engine->tagModel());
    const QModelIndex tag = tagDrag.indexForTag(std::int32_t(tags[1]));
    std::unique_ptr<QMimeData> tagData(tagDrag.mimeData({tag}));
    ASSERT_NE(tagData, nullptr);
    // The tag payload carries its own MIME type and no other, so a scene table, which refuses that
    // type, cannot take tags for scenes.
    EXPECT_EQ(tagData->formats(), QStringList{QString::fromLatin1(TagLookupModel::MimeType)});
    EXPECT_EQ(ObjectIdPayload::decode(tagData->data(QString::fromLatin1(TagLookupModel::MimeType))), Ids{tags[1]});
    EXPECT_EQ(tagDrag.mimeData({}), nullptr);
}

// The dialogs.

TEST_F(LookupEditors, ANumberDialogStaysOpenWhenBlankAndEndsWithTheTypedNumber)
{
    QWidget host;
    host.resize(500, 400);
    host.show();
    // The focus checks below mean something only in an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    NumberInputDialog dialog(&host);
    dialog.setRange(0, 15);
    QSignalSpy finished(&dialog, &VeskoOverlayDialog::finished);
    dialog.clear();
    EXPECT_FALSE(dialog.hasValue());
    dialog.show();
    dialog.setFocus();
    // OK on a blank field must not finish the dialog; it stays open and puts the focus in the spin
    // box, so that typing can go on.
    QTest::mouseClick(dialog.buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(finished.count(), 0);
    EXPECT_TRUE(dialog.spinBox()->hasFocus());
    QTest::keyClick(dialog.spinBox(), Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    QTest::keyClicks(dialog.spinBox(), QStringLiteral("12"));
    QTest::keyClick(dialog.spinBox(), Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    ASSERT_EQ(finished.count(), 1);
    // The typed number arrives as the argument of finished(), which has been sent once in all: the
    // two tries while blank sent nothing.
    EXPECT_EQ(finished.at(0).at(0), QVariant(12));

    // Cancel, Escape and closing the window give an invalid result.
    for (int way = 0; way < 3; ++way) {
        // A valid number is set before each round, so an invalid result can only come from the way
        // the dialog was left.
        dialog.setValue(3, 0);
        dialog.show();
        dialog.setFocus();
        if (way == 0)
            QTest::mouseClick(dialog.buttonBox()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        else if (way == 1)
            QTest::keyClick(dialog.spinBox(), Qt::Key_Escape);
        else
            host.close();
        EXPECT_FALSE(dialog.isVisible()) << way;
        EXPECT_FALSE(dialog.result().isValid()) << way;
        // Closing the window while the dialog is up dismisses the dialog only; the window itself
        // stays.
        EXPECT_TRUE(host.isVisible()) << way;
    }
}

TEST_F(LookupEditors, TheSelectionOfASetValueDecidesWhatTypingDoes)
{
    QWidget host;
    host.resize(500, 400);
    host.show();
    NumberInputDialog dialog(&host);
    dialog.setRange(0, 999);
    // The second argument decides what typed digits do. With 0 they replace the number, so 7
    // becomes 42; with 2 they follow it, so 4 and then 2 gives 42; with 1 they go in front, so 4
    // and then 1 gives 14.
    dialog.setValue(7, 0);
    dialog.show();
    dialog.setFocus();
    QTest::keyClicks(dialog.spinBox(), QStringLiteral("42"));
    EXPECT_EQ(dialog.spinBox()->text(), QStringLiteral("42"));
    dialog.setValue(4, 2);
    QTest::keyClicks(dialog.spinBox(), QStringLiteral("2"));
    EXPECT_EQ(dialog.spinBox()->text(), QStringLiteral("42"));
    dialog.setValue(4, 1);
    QTest::keyClicks(dialog.spinBox(), QStringLiteral("1"));
    EXPECT_EQ(dialog.spinBox()->text(), QStringLiteral("14"));
    // Only the range is accepted.
    dialog.setRange(0, 15);
    dialog.setValue(1, 2);
    // Typing 9 after 1 would make 19, above the limit of 15. The test leaves the text open and
    // only requires that value() stays in range.
    QTest::keyClicks(dialog.spinBox(), QStringLiteral("9"));
    EXPECT_LE(dialog.spinBox()->value(), 15);
}

TEST_F(LookupEditors, ALevelDialogShowsPercentAndAnswersTheFraction)
{
    QWidget host;
    host.resize(500, 400);
    host.show();
    FractionInputDialog dialog(&host);
    dialog.retranslate();
    QSignalSpy finished(&dialog, &VeskoOverlayDialog::finished);
    // The value is a fraction on the way in and out and a percentage only on screen: 0.25 reads
    // 25.00% and comes back as 0.25, not as 25.
    dialog.setValue(0.25, 0);
    EXPECT_EQ(dialog.spinBox()->text(), QStringLiteral("25.00%"));
    dialog.show();
    dialog.setFocus();
    QTest::mouseClick(dialog.buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_DOUBLE_EQ(finished.at(0).at(0).toDouble(), 0.25);
    EXPECT_EQ(finished.at(0).at(0).typeId(), QMetaType::Double);
}

// The value proxies and their cards.

TEST_F(LookupEditors, SceneNumbersShowAndChangeThroughTheValueRole)
{
    auto definition = std::make_shared<SceneNumberTransformDefinition>();
    definition->setNumberRange(0, 15);
    SceneNumberProxyModel proxy;
    proxy.setSourceModel(&engine->sceneModel());
    QListView view;
    view.setModel(&proxy);
    // setItemDelegate() does not take ownership, so the view is made the delegate's parent to have
    // it deleted with the view.
    auto* delegate = new SceneNumberItemDelegate(&view);
    view.setItemDelegate(delegate);
    const QModelIndex row = ArchiveObjectModel::indexOfObject(&proxy, scenes[0]);
    ASSERT_TRUE(row.isValid());
    EXPECT_FALSE(row.data(AssignedValueProxyModel::ValueRole).isValid());
    EXPECT_FALSE(proxy.flags(row) & Qt::ItemIsEditable);
    // No definition yet: nothing to show, nothing to take.
    EXPECT_FALSE(proxy.setData(row, 3u, AssignedValueProxyModel::ValueRole));
    proxy.setTransform(definition);
    EXPECT_EQ(cardOf(view, row).subtitle, QStringLiteral("Unassigned"));
    EXPECT_EQ(cardOf(view, row).subtitlePlacement, CardStyle::Beside);

    QSignalSpy changed(&proxy, &QAbstractItemModel::dataChanged);
    EXPECT_TRUE(proxy.setData(row, 12u, AssignedValueProxyModel::ValueRole));
    EXPECT_EQ(cardOf(view, row).subtitle, QStringLiteral("12"));
    std::int32_t number = 0;
    EXPECT_TRUE(definition->sceneNumberOf(scenes[0], number));
    EXPECT_EQ(number, 12);
    ASSERT_EQ(changed.count(), 1);
    // The change names only the value role but covers the first to the last row, although a single
    // scene was given a number.
    EXPECT_EQ(changed.at(0).at(2).value<QList<int>>(), QList<int>{AssignedValueProxyModel::ValueRole});
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), 0);
    EXPECT_EQ(changed.at(0).at(1).toModelIndex().row(), proxy.rowCount() - 1);

    // The same number again, and a number outside the range, change nothing.
    proxy.setData(row, 12u, AssignedValueProxyModel::ValueRole);
    // The range set above ends at 15, so 16 is refused and the 12 stays.
    EXPECT_FALSE(proxy.setData(row, 16u, AssignedValueProxyModel::ValueRole));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(definition->sceneNumberOf(scenes[0], number));
    EXPECT_EQ(number, 12);

    // An invalid QVariant takes the number away altogether, which differs from giving the scene
    // the number 0.
    EXPECT_TRUE(proxy.setData(row, QVariant(), AssignedValueProxyModel::ValueRole));
    EXPECT_FALSE(definition->sceneNumberOf(scenes[0], number));
    EXPECT_EQ(cardOf(view, row).subtitle, QStringLiteral("Unassigned"));
}

TEST_F(LookupEditors, TagLevelsShowAsPercentages)
{
    auto definition = std::make_shared<TagFractionTransformDefinition>();
    TagFractionProxyModel proxy;
    proxy.setSourceModel(&engine->tagModel());
    proxy.setTransform(definition);
    QListView view;
    view.setModel(&proxy);
    view.setItemDelegate(new TagFractionItemDelegate(&view));
    // The set's index belongs to the tag model and has to be mapped into the proxy before it can
    // serve as parent or root there.
    const QModelIndex set = proxy.mapFromSource(engine->tagModel().indexForTagSet(std::int32_t(tagSet)));
    view.setRootIndex(set);
    const QModelIndex first = proxy.index(0, 0, set);
    const QModelIndex second = proxy.index(1, 0, set);
    QSignalSpy changed(&proxy, &QAbstractItemModel::dataChanged);
    EXPECT_TRUE(proxy.setData(first, 0.5, AssignedValueProxyModel::ValueRole));
    EXPECT_TRUE(proxy.setData(second, 1.0, AssignedValueProxyModel::ValueRole));
    EXPECT_EQ(cardOf(view, first).subtitle, QStringLiteral("50.00%"));
    EXPECT_EQ(cardOf(view, second).subtitle, QStringLiteral("100.00%"));
    // The change covers the rows of the set the list shows.
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().parent(), set);
    // A level that is no number is refused.
    EXPECT_FALSE(proxy.setData(first, std::nan(""), AssignedValueProxyModel::ValueRole));
    EXPECT_FALSE(proxy.setData(first, QStringLiteral("half"), AssignedValueProxyModel::ValueRole));
    double level = 0.0;
    EXPECT_TRUE(definition->tagLevelOf(first.data(TagModel::ObjectIdRole).toUInt(), level));
    EXPECT_DOUBLE_EQ(level, 0.5);
}

// The scene-number and tag-level editors.

class NumberEditor : public LookupEditors
{
protected:
    // Sets up the scene-number editor on a working copy in which scenes[0] has number 7 and the
    // other scenes have none. The input is the active scene of space 0, so that space's scenes are
    // listed. `definition` is the working copy itself, so tests read from it directly what the
    // widget has written.
    void SetUp() override
    {
        LookupEditors::SetUp();
        if (HasFatalFailure())
            return;
        window.resize(640, 520);
        widget = new SceneNumberTransformWidget(engine->sceneModel(), &window);
        widget->resize(600, 480);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        auto start = std::make_unique<SceneNumberTransformDefinition>();
        start->setSceneNumber(scenes[0], 7);
        definition = editCopyOf(activeScene(0), pushButton(), std::move(start));
        ASSERT_NE(definition, nullptr);
        // Set before setEditor(), so the widget loads a transform that already has the range 0 to
        // 15. The test that types 41 relies on it.
        definition->setNumberRange(0, 15);
        widget->setEditor(*editor);
    }
    void TearDown() override
    {
        // The widget works on the editor that the base TearDown destroys, so it goes first.
        // Deleting it also takes it out of the window's children, so the window does not delete it
        // again.
        delete widget;
        LookupEditors::TearDown();
    }
    // Gives an invalid index for a scene that is not listed, which the tests use to ask whether it
    // is shown.
    QModelIndex rowOf(std::uint32_t scene) const
    {
        return ArchiveObjectModel::indexOfObject(widget->list()->model(), scene);
    }
    // Replaces the selection through the selection model, so no mouse event is needed and the
    // current row is left alone.
    void select(const Ids& chosen)
    {
        widget->list()->clearSelection();
        for (std::uint32_t scene : chosen)
            widget->list()->selectionModel()->select(rowOf(scene), QItemSelectionModel::Select);
    }
    // Returns nullopt for a scene without a number, so that unassigned and the number 0 stay
    // apart.
    std::optional<std::int32_t> numberOf(std::uint32_t scene) const
    {
        std::int32_t number = 0;
        return definition->sceneNumberOf(scene, number) ? std::optional(number) : std::nullopt;
    }
    QWidget window;
    SceneNumberTransformWidget* widget = nullptr;
    std::shared_ptr<SceneNumberTransformDefinition> definition;
};

TEST_F(NumberEditor, TheListShowsTheSourceSpacesScenesAndActionsFollowTheSelection)
{
    for (std::uint32_t scene : firstSpaceScenes())
        EXPECT_TRUE(rowOf(scene).isValid());
    // This scene belongs to the other space, which is not the input of the binding, so it must not
    // be offered.
    EXPECT_FALSE(rowOf(scenes[1]).isValid());
    EXPECT_FALSE(widget->editAction()->isEnabled());
    EXPECT_FALSE(widget->clearAction()->isEnabled());
    select({scenes[0]});
    EXPECT_TRUE(widget->editAction()->isEnabled());
    EXPECT_TRUE(widget->clearAction()->isEnabled());
    // Loading again clears the selection and the actions with it.
    widget->setEditor(*editor);
    EXPECT_FALSE(widget->editAction()->isEnabled());
    EXPECT_NE(widget->editAction()->toolTip().indexOf(QStringLiteral("Kivorra")), -1);
}

TEST_F(NumberEditor, EditOnScenesWithoutACommonNumberAsksForOneForAll)
{
    // One of the three has 7 and two have no number, so there is no common one and the dialog
    // opens blank instead of offering the 7.
    select({scenes[0], moreScenes[0], moreScenes[1]});
    widget->editAction()->trigger();
    NumberInputDialog* dialog = widget->numberDialog();
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->hasValue());
    EXPECT_EQ(dialog->header()->subtitleLabel()->text(), QStringLiteral("Assign a number to the selected scenes."));
    QTest::keyClicks(dialog->spinBox(), QStringLiteral("9"));
    QTest::keyClick(dialog->spinBox(), Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(numberOf(scenes[0]), 9);
    EXPECT_EQ(numberOf(moreScenes[0]), 9);
    EXPECT_EQ(numberOf(moreScenes[1]), 9);
    // The fourth scene of the space was not selected and must come through untouched.
    EXPECT_EQ(numberOf(moreScenes[2]), std::nullopt);
    EXPECT_TRUE(widget->list()->hasFocus());
}

TEST_F(NumberEditor, EditOnScenesOfOneNumberShowsItSelected)
{
    // Written straight to the working copy, so both selected scenes have 7 by the time the widget
    // looks for a common number.
    definition->setSceneNumber(moreScenes[0], 7);
    select({scenes[0], moreScenes[0]});
    EXPECT_EQ(widget->commonValue(), QVariant(7u));
    widget->editAction()->trigger();
    NumberInputDialog* dialog = widget->numberDialog();
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->spinBox()->value(), 7);
    // The 7 is shown selected, so the typed 3 replaces it; without the selection the text would
    // have two digits.
    QTest::keyClicks(dialog->spinBox(), QStringLiteral("3"));
    EXPECT_EQ(dialog->spinBox()->text(), QStringLiteral("3"));
    // A second request while it is shown changes nothing.
    select({moreScenes[2]});
    // The scene now selected has no number, so a dialog that loaded again would go blank. It has
    // to keep the 3 already typed.
    widget->editAction()->trigger();
    EXPECT_EQ(dialog->spinBox()->text(), QStringLiteral("3"));
    QTest::keyClick(dialog->spinBox(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    // Cancel changed nothing and gave the list the focus back.
    EXPECT_EQ(numberOf(scenes[0]), 7);
    EXPECT_EQ(numberOf(moreScenes[0]), 7);
    EXPECT_EQ(numberOf(moreScenes[2]), std::nullopt);
    EXPECT_TRUE(widget->list()->hasFocus());
}

TEST_F(NumberEditor, ADigitOnTheListStartsTheNumberAndDeleteClears)
{
    select({moreScenes[1]});
    widget->list()->setFocus();
    // The digit is typed on the list and not in the dialog: it opens the dialog and becomes the
    // first character of the number.
    QTest::keyClick(widget->list(), Qt::Key_4);
    NumberInputDialog* dialog = widget->numberDialog();
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->spinBox()->text(), QStringLiteral("4"));
    EXPECT_EQ(dialog->header()->subtitleLabel()->text(),
              QStringLiteral("Assign a number to %1.").arg(TextUtils::sceneName(moreScenes[1])));
    // 41 is beyond the transform's range: the key is refused, and stays as
    // typed until it is put right; Return takes nothing meanwhile.
    QTest::keyClicks(dialog->spinBox(), QStringLiteral("1"));
    EXPECT_EQ(dialog->spinBox()->text(), QStringLiteral("41"));
    QTest::keyClick(dialog->spinBox(), Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    // Two presses remove both digits of 41, after which 14 can be typed and accepted.
    QTest::keyClick(dialog->spinBox(), Qt::Key_Backspace);
    QTest::keyClick(dialog->spinBox(), Qt::Key_Backspace);
    QTest::keyClicks(dialog->spinBox(), QStringLiteral("14"));
    QTest::keyClick(dialog->spinBox(), Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(numberOf(moreScenes[1]), 14);
    // Typed digits continue after the first one.
    select({moreScenes[2]});
    widget->list()->setFocus();
    // The 1 goes to the list and the 2 to the dialog it opens, which together make 12. The dialog
    // is the same object as before, so nothing of the earlier 14 may remain.
    QTest::keyClick(widget->list(), Qt::Key_1);
    QTest::keyClicks(dialog->spinBox(), QStringLiteral("2"));
    QTest::keyClick(dialog->spinBox(), Qt::Key_Return);
    EXPECT_EQ(numberOf(moreScenes[2]), 12);

    select({scenes[0], moreScenes[1]});
    // Makes sure there is a number to remove, so the check after Delete proves something:
    // scenes[0] still has its 7 and moreScenes[1] the 14 typed above.
    ASSERT_TRUE(numberOf(scenes[0]));
    widget->list()->setFocus();
    QTest::keyClick(widget->list(), Qt::Key_Delete);
    EXPECT_EQ(numberOf(scenes[0]), std::nullopt);
    EXPECT_EQ(numberOf(moreScenes[1]), std::nullopt);
    EXPECT_EQ(cardOf(*widget->list(), rowOf(scenes[0])).subtitle, QStringLiteral("Unassigned"));
    // A number is put back directly in the working copy while the selection stands, so Backspace
    // can be tested on it in the same way as Delete.
    definition->setSceneNumber(scenes[0], 2);
    QTest::keyClick(widget->list(), Qt::Key_Backspace);
    EXPECT_EQ(numberOf(scenes[0]), std::nullopt);
}

TEST_F(NumberEditor, ReturnWithoutSelectionNeitherOpensNorReachesTheList)
{
    widget->list()->setFocus();
    // Current row and selection are separate things in Qt: here the list has a current row but
    // nothing selected. A view may answer Return with activated() for the current row, so the
    // editor has to hold the key back.
    widget->list()->setCurrentIndex(rowOf(scenes[0]));
    widget->list()->clearSelection();
    QSignalSpy activated(widget->list(), &QAbstractItemView::activated);
    QTest::keyClick(widget->list(), Qt::Key_Return);
    EXPECT_FALSE(widget->numberDialog()->isVisible());
    EXPECT_EQ(activated.count(), 0);
    // With a selection Return opens the dialog on the common number.
    select({scenes[0]});
    QTest::keyClick(widget->list(), Qt::Key_Return);
    ASSERT_TRUE(widget->numberDialog()->isVisible());
    EXPECT_EQ(widget->numberDialog()->spinBox()->value(), 7);
    EXPECT_EQ(activated.count(), 0);
}

TEST_F(NumberEditor, ADoubleClickEditsThatScene)
{
    // The click position comes from the row's rectangle, so the row has to be inside the viewport
    // first.
    widget->list()->scrollTo(rowOf(moreScenes[2]));
    const QPoint centre = widget->list()->visualRect(rowOf(moreScenes[2])).center();
    // A real double click starts with a single one, so that is sent first; it selects the scene
    // that the dialog will edit.
    QTest::mouseClick(widget->list()->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(widget->list()->viewport(), Qt::LeftButton, {}, centre);
    ASSERT_TRUE(widget->numberDialog()->isVisible());
    // The scene has no number, so a blank dialog shows that it was opened for this scene and not
    // for the one with 7.
    EXPECT_FALSE(widget->numberDialog()->hasValue());
    QTest::keyClicks(widget->numberDialog()->spinBox(), QStringLiteral("5"));
    QTest::mouseClick(widget->numberDialog()->buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_EQ(numberOf(moreScenes[2]), 5);
    EXPECT_EQ(numberOf(scenes[0]), 7);
}

TEST_F(LookupEditors, TheLevelEditorTakesATypedDigitAsPercent)
{
    QWidget window;
    window.resize(640, 520);
    auto* widget = new TagFractionTransformWidget(engine->tagModel(), &window);
    widget->resize(600, 480);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto definition = editCopyOf(activeTag(), intensityMaster(0), std::make_unique<TagFractionTransformDefinition>());
    ASSERT_NE(definition, nullptr);
    widget->setEditor(*editor);
    QListView* list = widget->list();
    // The list shows the tags of one set below its root index, so the rows are counted there and
    // not at the top of the model.
    EXPECT_EQ(list->model()->rowCount(list->rootIndex()), int(tags.size()));
    list->selectionModel()->select(list->model()->index(0, 0, list->rootIndex()), QItemSelectionModel::Select);
    list->setFocus();
    // A digit counts as whole percent: 5 opens the dialog at 5.00% and is stored as 0.05.
    QTest::keyClick(list, Qt::Key_5);
    FractionInputDialog* dialog = widget->levelDialog();
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->spinBox()->text(), QStringLiteral("5.00%"));
    QTest::keyClick(dialog->spinBox(), Qt::Key_Return);
    double level = 0.0;
    const std::uint32_t tag = list->model()->index(0, 0, list->rootIndex()).data(TagModel::ObjectIdRole).toUInt();
    EXPECT_TRUE(definition->tagLevelOf(tag, level));
    EXPECT_DOUBLE_EQ(level, 0.05);
    EXPECT_EQ(cardOf(*list, list->model()->index(0, 0, list->rootIndex())).subtitle, QStringLiteral("5.00%"));
    delete widget;
}

// The mapping editors.

TEST_F(LookupEditors, AMappingEditorWritesOnlyWhatTheUserChangesAndWholly)
{
    // Needs no window: the test works on the widget's models and calls the drop directly, so the
    // widget is not shown.
    SceneLookupTransformWidget widget(engine->sceneModel());
    auto start = std::make_unique<SceneLookupTransformDefinition>();
    // Slot 1 holds a scene of the other space: it stays where it is.
    start->setScenes({None, scenes[1], None, None});
    auto definition = editCopyOf(pushButton(), activeScene(0), std::move(start));
    ASSERT_NE(definition, nullptr);
    widget.setEditor(*editor);
    // Loading must not write. Slot 1 holds a scene that is not among those offered, and it still
    // has to be there after setEditor().
    EXPECT_EQ(definition->getScenes(), (Ids{None, scenes[1], None, None}));
    EXPECT_EQ(widget.lookupModel()->objectIds(), definition->getScenes());
    EXPECT_TRUE(widget.cardList()->isEnabled());
    EXPECT_TRUE(widget.lookupList()->isEnabled());
    for (std::uint32_t scene : firstSpaceScenes())
        EXPECT_TRUE(ArchiveObjectModel::indexOfObject(widget.cardList()->model(), scene).isValid());
    EXPECT_FALSE(ArchiveObjectModel::indexOfObject(widget.cardList()->model(), scenes[1]).isValid());

    const QString type = QString::fromLatin1(SceneLookupModel::MimeType);
    std::unique_ptr<QMimeData> other(payload(type, ObjectIdPayload::encode({scenes[1]})));
    // The filter applies to what is dropped, not to what is loaded, so this scene is refused here
    // although slot 1 already holds it.
    EXPECT_FALSE(widget.lookupModel()->dropMimeData(other.get(), Qt::CopyAction, -1, -1, widget.lookupModel()->index(0)));
    std::unique_ptr<QMimeData> own(payload(type, ObjectIdPayload::encode({moreScenes[0], scenes[0]})));
    // Two ids dropped on slot 2 of 4 fill slots 2 and 3 in payload order, with no need to move the
    // block back.
    EXPECT_TRUE(widget.lookupModel()->dropMimeData(own.get(), Qt::CopyAction, -1, -1, widget.lookupModel()->index(2)));
    // The whole table reaches the working copy, so the scene of the other space in slot 1 is
    // written along with the new ones.
    EXPECT_EQ(definition->getScenes(), (Ids{None, scenes[1], moreScenes[0], scenes[0]}));
    EXPECT_EQ(widget.lookupList()->model()->index(1, 0).data().toString(), TextUtils::sceneName(scenes[1]));
}

TEST_F(LookupEditors, AMappingOfAnotherSinkKindShowsItsTableWithBothListsDisabled)
{
    TagLookupTransformWidget widget(engine->tagModel());
    auto start = std::make_unique<TagLookupTransformDefinition>();
    start->setTags({tags[0], None});
    // A tag mapping meets an output that takes scenes. The stored table is still shown, so nothing
    // is lost from sight, but both lists are disabled.
    auto definition = editCopyOf(pushButton(), activeScene(0), std::move(start));
    ASSERT_NE(definition, nullptr);
    widget.setEditor(*editor);
    EXPECT_FALSE(widget.cardList()->isEnabled());
    EXPECT_FALSE(widget.lookupList()->isEnabled());
    EXPECT_EQ(widget.lookupModel()->objectIds(), (Ids{tags[0], None}));
    EXPECT_EQ(widget.lookupModel()->index(0).data().toString(), TextUtils::tagName(tags[0]));

    // With the tag set as sink: its tags to drag, and drops of them taken.
    editor->setSink(activeTag());
    auto sinkCopy = editCopyOf(pushButton(), activeTag(), std::make_unique<TagLookupTransformDefinition>());
    ASSERT_NE(sinkCopy, nullptr);
    // Filled before setEditor() is called again, so the widget loads a table with two empty slots
    // and the drop on row 1 has a slot to land in.
    sinkCopy->setTags({None, None});
    widget.setEditor(*editor);
    EXPECT_TRUE(widget.cardList()->isEnabled());
    EXPECT_EQ(widget.cardList()->model()->rowCount(widget.cardList()->rootIndex()), int(tags.size()));
    const QString type = QString::fromLatin1(TagLookupModel::MimeType);
    std::unique_ptr<QMimeData> data(payload(type, ObjectIdPayload::encode({tags[1]})));
    EXPECT_TRUE(widget.lookupModel()->dropMimeData(data.get(), Qt::CopyAction, -1, -1, widget.lookupModel()->index(1)));
    // The drop has to reach the new working copy, which shows that the second setEditor() moved
    // the widget on from the first one.
    EXPECT_EQ(sinkCopy->getTags(), (Ids{None, tags[1]}));
}

} // namespace InteractionLookupEditorsTestFile
