#include "helpers/configure_tags/tag_list_widget.h"

#include "appengine/services/undo_framework.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "commands/delete_tags_command.h"
#include "helpers/configure_tags/tag_delegate.h"
#include "helpers/configure_tags/tag_proxy_model.h"
#include "model/core/tag_set.h"
#include "models/tag_model.h"
#include "style/action_text.h"
#include "style/object_view_widget.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QListView>
#include <QVBoxLayout>

namespace {

// The tag array's capacity.
constexpr std::size_t TagBits = 800;

} // namespace

TagListWidget::TagListWidget(const ConfigureTagsServices& services, QWidget* parent)
    : QWidget(parent)
    , m_services(services)
    , m_selection(TagBits)
{
    auto view = std::make_unique<QListView>();
    m_view = view.get();
    m_objectView = ObjectViewWidget::create(std::move(view), this, this);
    m_objectView->setObjectName(QStringLiteral("tagList"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_objectView);
    setFocusProxy(m_objectView);
    setupActions();
    setupModel();
    m_objectView->retranslate();
    updateActions();
}

TagListWidget::~TagListWidget()
{
    // The view lets go of the model before the model goes.
    m_view->setModel(nullptr);
}

void TagListWidget::setAddActionText(QAction* action)
{
    setActionText(action, tr("Add"), tr("Create a new tag"));
}

void TagListWidget::setEditActionText(QAction* action)
{
    setActionText(action, tr("Edit"), tr("Modify the selected tag"));
}

void TagListWidget::setDeleteActionText(QAction* action)
{
    setActionText(action, tr("Delete"), tr("Remove the selected tag from the tag set"));
}

void TagListWidget::setupActions()
{
    m_view->setEditTriggers(QAbstractItemView::SelectedClicked);
    connect(m_view, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        const QVariant id = index.data(TagModel::ObjectIdRole);
        if (id.isValid() && id.toLongLong() != -1)
            emit editTag(id.toUInt());
    });
    m_objectView->action(ObjectViewWidget::EditAction)->setVisible(true);
    m_objectView->action(ObjectViewWidget::DeleteAction)->setVisible(true);
    connect(m_objectView, &ObjectViewWidget::addNewItem, this, &TagListWidget::newTag);
    connect(m_objectView, &ObjectViewWidget::editItems, this, [this] {
        const std::size_t first = m_selection.find_first();
        if (first != Pellin::Bitvector::npos)
            emit editTag(std::uint32_t(first));
    });
    connect(m_objectView, &ObjectViewWidget::deleteItems, this, [this] { deleteSelectedTags(); });
}

void TagListWidget::setupModel()
{
    m_model = std::make_unique<ConfigureTags::TagProxyModel>(&m_services.tags, m_services.undo, m_services.flavour);
    m_objectView->setModel(m_model.get());
    m_delegate = new TagDelegate(m_view);
    m_objectView->setItemDelegate(m_delegate);
    TagModel& source = m_services.tags;
    connect(&source, &QAbstractItemModel::modelReset, this, &TagListWidget::updateActions);
    connect(&source, &QAbstractItemModel::rowsRemoved, this, &TagListWidget::updateActions);
    connect(&source, &QAbstractItemModel::layoutChanged, this, &TagListWidget::updateActions);
    connect(&source, &QAbstractItemModel::rowsMoved, this, [this] {
        m_view->clearSelection();
        const QModelIndex first = m_model->index(0, 0, m_view->rootIndex());
        if (first.isValid())
            m_view->selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
        m_view->scrollToTop();
        updateActions();
    });
    // Connected after the proxy, which has mapped the new row by then.
    connect(&source, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex& parent, int first) { selectInserted(parent, first); });
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TagListWidget::updateActions);
}

void TagListWidget::selectInserted(const QModelIndex& sourceParent, int first)
{
    const QModelIndex root = m_view->rootIndex();
    if (!root.isValid() || sourceParent != m_model->mapToSource(root))
        return;
    const QModelIndex row = m_model->mapFromSource(m_services.tags.index(first, 0, sourceParent));
    if (row.isValid()) {
        m_view->selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect);
        m_view->scrollTo(row);
    }
    updateActions();
}

void TagListWidget::setTagSet(std::int64_t tagSetId)
{
    m_tagSetId = tagSetId;
    const QModelIndex source = tagSetId < 0 ? QModelIndex() : m_services.tags.indexForTagSet(std::int32_t(tagSetId));
    m_view->clearSelection();
    m_objectView->setRootIndex(m_model->mapFromSource(source));
    updateActions();
}

void TagListWidget::setAddAndDeleteAllowed(bool allowed)
{
    m_addAndDeleteAllowed = allowed;
    m_objectView->action(ObjectViewWidget::AddAction)->setEnabled(allowed);
    m_objectView->action(ObjectViewWidget::AddAction)->setVisible(allowed);
    m_objectView->action(ObjectViewWidget::DeleteAction)->setVisible(allowed);
    updateActions();
}

void TagListWidget::updateActions()
{
    m_selection.reset();
    std::size_t selected = 0;
    if (m_view->selectionModel()) {
        for (const QModelIndex& index : m_view->selectionModel()->selectedIndexes()) {
            const QVariant id = index.data(TagModel::ObjectIdRole);
            if (id.isValid() && id.toUInt() < m_selection.size() && !m_selection.test(id.toUInt())) {
                m_selection.set(id.toUInt());
                ++selected;
            }
        }
    }
    const QModelIndex root = m_view->rootIndex();
    const std::size_t rows = root.isValid() ? std::size_t(m_model->rowCount(root)) : 0;
    // A tag set keeps at least two tags.
    m_objectView->action(ObjectViewWidget::DeleteAction)
        ->setEnabled(m_addAndDeleteAllowed && selected > 0 && rows > selected && rows - selected > 1);
    m_objectView->action(ObjectViewWidget::EditAction)->setEnabled(selected == 1);
}

void TagListWidget::deleteSelectedTags()
{
    if (m_selection.none())
        return;
    // The same question as making a tag the default with events asks.
    if (deletionDeletesEvents() && confirmEventDeletion && !confirmEventDeletion())
        return;
    auto command = std::make_unique<DeleteTagsCommand>(m_selection, m_services.commands);
    m_services.undo.push(command);
}

bool TagListWidget::deletionDeletesEvents() const
{
    const std::size_t first = m_selection.find_first();
    if (first == Pellin::Bitvector::npos)
        return false;
    const auto tagSet = Archive::findObject<TagSet>(UsageTracker::getTagSetOfTag(std::uint32_t(first)));
    if (!tagSet || tagSet->getDefaultTagId() == TagSet::NoTag || tagSet->getDefaultTagId() >= m_selection.size() ||
        !m_selection.test(tagSet->getDefaultTagId()))
        return false;
    for (const std::uint32_t tagId : tagSet->getTagIds()) {
        if (tagId < m_selection.size() && m_selection.test(tagId))
            continue;
        return UsageTracker::getEventsForTag(tagId).any();
    }
    return false;
}
