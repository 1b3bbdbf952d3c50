/*
 * Shows the project's bindings through a sorting proxy and turns what happens in the view into
 * calls on the editor or an undo command. Edit and Delete work from the set of selected ids, which
 * is rebuilt when the selection changes; a double click reads the id from its own row instead. The
 * number of rows decides the heading and whether Edit and Delete are visible, the selection
 * whether they are enabled. Deletion asks first and then goes through the undo framework.
 */
#include "helpers/configure_interaction_bindings/interaction_bindings_list_page.h"

#include "appengine/services/undo_framework.h"
#include "archive/typed_access.h"
#include "commands/delete_interaction_bindings_command.h"
#include "helpers/configure_interaction_bindings/interaction_binding_editor.h"
#include "helpers/configure_interaction_bindings/interaction_binding_item_delegate.h"
#include "helpers/helper_widget.h"
#include "models/interaction_texts.h"
#include "models/vesko_item_models_interaction_bindings.h"
#include "pellin_widgets/models/archive_object_model.h"
#include "style/action_text.h"
#include "style/object_view_widget.h"
#include "style/vesko_title_label.h"

#include <QAbstractItemView>
#include <QAction>
#include <QItemSelectionModel>
#include <QSortFilterProxyModel>
#include <QVBoxLayout>

namespace {

// The capacity of the binding array: one bit per possible binding id.
constexpr std::size_t BindingIds = 1000;

// Gives -1 when the role holds nothing that reads as a number, so callers test the sign. The
// result is 64 bits wide so that an unsigned 32-bit id stays positive: 4294967295 does not turn
// into -1 here.
std::int64_t bindingIdOf(const QModelIndex& index)
{
    bool ok = false;
    const qlonglong id = index.data(ArchiveObjectModel::ObjectIdRole).toLongLong(&ok);
    return ok ? std::int64_t(id) : -1;
}

} // namespace

InteractionBindingsListPage::InteractionBindingsListPage(HelperWidget& helper, InteractionBindingEditor& editor)
    : HelperPage(helper)
    , m_editor(editor)
    , m_selection(BindingIds)
{
    setObjectName(QStringLiteral("interactionBindingsListPage"));
    m_proxy = new QSortFilterProxyModel(this);
    m_proxy->setSourceModel(&editor.services().bindings);
    m_proxy->setDynamicSortFilter(true);
    // The dynamic flag alone does not order anything: the proxy keeps the source order until a
    // sort column is set, and from then on places new and changed rows by itself.
    m_proxy->sort(0, Qt::AscendingOrder);
    connect(m_proxy, &QAbstractItemModel::rowsInserted, this, &InteractionBindingsListPage::updateRowCount);
    connect(m_proxy, &QAbstractItemModel::rowsRemoved, this, &InteractionBindingsListPage::updateRowCount);
    connect(m_proxy, &QAbstractItemModel::modelReset, this, &InteractionBindingsListPage::updateRowCount);

    m_heading = new VeskoTitleLabel(this);
    m_view = ObjectViewWidget::create(this, this);
    m_view->setObjectName(QStringLiteral("interactionBindingsView"));
    m_view->setModel(m_proxy, QModelIndex());
    m_view->setItemDelegate(new InteractionBindingItemDelegate(m_view));
    // An item view gets a new selection model when it is given a model, so this connection has to
    // come after setModel; one made earlier would stay with the old selection model.
    connect(m_view->view()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &InteractionBindingsListPage::updateSelection);
    connect(m_view, &ObjectViewWidget::addNewItem, this, &InteractionBindingsListPage::addBinding);
    connect(m_view, &ObjectViewWidget::editItems, this, &InteractionBindingsListPage::editSelectedBinding);
    connect(m_view, &ObjectViewWidget::deleteItems, this, &InteractionBindingsListPage::deleteSelectedBindings);
    connect(m_view->view(), &QAbstractItemView::doubleClicked, this, &InteractionBindingsListPage::editRow);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_heading);
    column->addWidget(m_view, 1);
    // The connected signals report changes only, so the state for the rows already there is set
    // here. Both calls use m_view, and the first also m_heading, so they come after those are
    // built.
    updateRowCount();
    updateSelection();
}

InteractionBindingsListPage::~InteractionBindingsListPage() = default;

// The heading's wording depends on whether there are rows, so a change of language repeats that
// choice.
void InteractionBindingsListPage::retranslate()
{
    updateRowCount();
}

void InteractionBindingsListPage::setAddActionText(QAction* action)
{
    setActionText(action, tr("Add"), tr("Create a new interaction"));
}

void InteractionBindingsListPage::setEditActionText(QAction* action)
{
    setActionText(action, tr("Edit"), tr("Modify the selected interaction"));
}

void InteractionBindingsListPage::setDeleteActionText(QAction* action)
{
    setActionText(action, tr("Delete"), tr("Remove the selected interaction"));
}

// The proxy signals after the change is complete, so the count is already the new one. When the
// last binding goes, it is 0: both actions disappear and the heading says that there are none.
void InteractionBindingsListPage::updateRowCount()
{
    const bool rows = m_proxy->rowCount() > 0;
    m_view->action(ObjectViewWidget::EditAction)->setVisible(rows);
    m_view->action(ObjectViewWidget::DeleteAction)->setVisible(rows);
    m_heading->setText(rows ? tr("Interactions") : tr("There are no interactions."));
}

// Builds the set anew from the full selection rather than applying the signal's differences. With
// the ids 4 and 17 selected the count is 2, so Edit is disabled and Delete enabled.
void InteractionBindingsListPage::updateSelection()
{
    m_selection.reset();
    for (const QModelIndex& index : m_view->view()->selectionModel()->selectedIndexes()) {
        const std::int64_t id = bindingIdOf(index);
        // The sign is tested before the cast, since -1 would become a huge index. The set has 1000
        // bits, so 999 is the highest id that gets one.
        if (id >= 0 && std::size_t(id) < m_selection.size())
            m_selection.set(std::size_t(id));
    }
    // Counts ids, not indexes: several selected indexes with the same id set the same bit.
    const std::size_t count = m_selection.count();
    m_view->action(ObjectViewWidget::EditAction)->setEnabled(count == 1);
    m_view->action(ObjectViewWidget::DeleteAction)->setEnabled(count >= 1);
}

void InteractionBindingsListPage::addBinding()
{
    m_editor.startCreate();
}

// Can be called without the action, so it checks the count itself; with exactly one bit set,
// find_first is the selected id.
void InteractionBindingsListPage::editSelectedBinding()
{
    if (m_selection.count() != 1)
        return;
    m_editor.startEdit(std::int32_t(m_selection.find_first()));
}

// Works on the row that was double-clicked, whatever the selection holds. A row without an id is
// ignored, and so is the all-ones id, which the cast to 32 bits would turn into -1.
void InteractionBindingsListPage::editRow(const QModelIndex& index)
{
    const std::int64_t id = bindingIdOf(index);
    if (id >= 0 && id != 0xFFFFFFFFll)
        m_editor.startEdit(std::int32_t(id));
}

void InteractionBindingsListPage::deleteSelectedBindings()
{
    const std::size_t count = m_selection.count();
    if (count == 0)
        return;
    QString title;
    QString text;
    if (count == 1) {
        title = tr("Delete an interaction");
        // The binding is looked up for the wording only. If it is not found, both names stay empty
        // and the question is still asked.
        const auto binding =
            Archive::findCommittedObject<InteractionBinding>(Archive::ObjectId(m_selection.find_first()));
        const GpioProperties& gpio = m_editor.services().gpio;
        // Both names go in with one arg call, which replaces the markers in a single pass; with
        // chained calls, a name containing "%2" would itself be taken for a marker.
        text = tr("Do you want to delete the interaction between %1 and %2?")
                   .arg(binding ? Interactions::propertyText(binding->getSource(), gpio) : QString(),
                        binding ? Interactions::propertyText(binding->getSink(), gpio) : QString());
    } else {
        title = tr("Delete interactions");
        text = tr("Do you want to delete %1 interactions?").arg(count);
    }
    const QVariant answer = showMessage(title, text,
                                        {HelperChoice{tr("Cancel"), QString(), HelperChoiceKind::Reject, false},
                                         HelperChoice{tr("Delete"), QString(), HelperChoiceKind::Destructive, true}});
    // Only a true answer goes on: Cancel carries false, and an invalid answer counts as a refusal
    // too.
    if (!answer.isValid() || !answer.toBool())
        return;
    // One command takes the whole set, so deleting several bindings is a single step for the undo
    // framework.
    auto command = std::make_unique<DeleteInteractionBindingsCommand>(m_selection, m_editor.services().commands);
    m_editor.services().undo.push(command);
}
