#include "helpers/schedule/select_event_object_page.h"

#include "archive/typed_access.h"
#include "helpers/helper_widget.h"
#include "helpers/schedule/plain_card_delegate.h"
#include "model/core/project_arrays.h"
#include "model/core/scheduling_event.h"
#include "model/core/tag.h"
#include "model/programming/scene.h"
#include "models/enabled_tag_set_filter_model.h"
#include "models/scene_filter_model.h"
#include "models/scene_model.h"
#include "models/schedulable_tag_sets_filter_model.h"
#include "models/schedule_tag_set_model.h"
#include "models/space_model.h"
#include "models/tag_model.h"
#include "models/tag_sort_filter_model.h"
#include "pellin_widgets/models/archive_object_model.h"
#include "style/space_child_item_delegate.h"
#include "style/tag_set_delegate.h"
#include "style/vesko_title_label.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

constexpr int TagIdRole = TagModel::ObjectIdRole;
constexpr int ObjectIdRole = ArchiveObjectModel::ObjectIdRole;

QListView* makeList(QWidget* parent, const QString& name)
{
    auto* list = new QListView(parent);
    list->setObjectName(name);
    list->setFrameShape(QFrame::NoFrame);
    list->setMouseTracking(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

QLabel* makePlaceholder(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    label->setEnabled(false);
    label->setWordWrap(true);
    return label;
}

// The one selected row, or an invalid index.
QModelIndex singleSelected(const QListView& list)
{
    const QModelIndexList rows = list.selectionModel() ? list.selectionModel()->selectedIndexes() : QModelIndexList();
    return rows.size() == 1 ? rows.front() : QModelIndex();
}

} // namespace

SelectEventObjectPage::SelectEventObjectPage(HelperWidget& helper, const ScheduleHelperServices& services)
    : HelperPage(helper)
    , m_services(services)
{
    setObjectName(QStringLiteral("selectEventObjectPage"));
    buildModels();
    buildLists();
    retranslate();
}

SelectEventObjectPage::~SelectEventObjectPage() = default;

void SelectEventObjectPage::buildModels()
{
    m_kinds = new QStandardItemModel(this);
    for (const std::int64_t array : {ProjectArrays::ProjectValue, ProjectArrays::Scene}) {
        auto* row = new QStandardItem;
        row->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        row->setData(qint64(array), KindRole);
        m_kinds->appendRow(row);
    }
    auto* sorted = new TagSortFilterModel(this);
    sorted->setSourceModel(&m_services.tags);
    auto* enabled = new EnabledTagSetFilterModel(this);
    enabled->setSourceModel(sorted);
    m_tagSets = new SchedulableTagSetsFilterModel(this);
    m_tagSets->acceptScheduledTagSets = false;
    m_tagSets->acceptTagSetsWithoutDefaultTag = false;
    m_tagSets->setSourceModel(enabled);
    m_scenes = new SceneFilterModel(this);
    m_scenes->setSourceModel(&m_services.scenes);
    m_scenes->setFilterKey(-1);
}

void SelectEventObjectPage::buildLists()
{
    m_title = new VeskoTitleLabel(this);
    m_kindList = makeList(this, QStringLiteral("eventKindList"));
    m_kindList->setModel(m_kinds);
    m_kindList->setItemDelegate(new PlainCardDelegate(Qt::DisplayRole, KindDescriptionRole, m_kindList));

    m_firstStack = new QStackedWidget(this);
    m_firstPlaceholder = makePlaceholder(m_firstStack);
    m_tagSetList = makeList(m_firstStack, QStringLiteral("eventTagSetList"));
    m_tagSetList->setModel(m_tagSets);
    auto* tagSetDelegate = new TagSetDelegate(m_tagSetList);
    tagSetDelegate->tagSetIdRole = TagIdRole;
    m_tagSetList->setItemDelegate(tagSetDelegate);
    m_spaceList = makeList(m_firstStack, QStringLiteral("eventSpaceList"));
    m_spaceList->setModel(&m_services.spaces);
    auto* spaceDelegate = new SpaceChildItemDelegate(m_spaceList);
    spaceDelegate->setColourRole(SceneModel::SpaceColourRole);
    m_spaceList->setItemDelegate(spaceDelegate);
    for (QWidget* page : {static_cast<QWidget*>(m_firstPlaceholder), static_cast<QWidget*>(m_tagSetList),
                          static_cast<QWidget*>(m_spaceList)})
        m_firstStack->addWidget(page);

    m_secondStack = new QStackedWidget(this);
    m_secondPlaceholder = makePlaceholder(m_secondStack);
    m_tagList = makeList(m_secondStack, QStringLiteral("eventTagList"));
    m_tagList->setModel(m_tagSets);
    m_tagList->setItemDelegate(new PlainCardDelegate(Qt::DisplayRole, -1, m_tagList));
    m_sceneList = makeList(m_secondStack, QStringLiteral("eventSceneList"));
    m_sceneList->setModel(m_scenes);
    auto* sceneDelegate = new SpaceChildItemDelegate(m_sceneList);
    sceneDelegate->setColourRole(SceneModel::SpaceColourRole);
    m_sceneList->setItemDelegate(sceneDelegate);
    for (QWidget* page : {static_cast<QWidget*>(m_secondPlaceholder), static_cast<QWidget*>(m_tagList),
                          static_cast<QWidget*>(m_sceneList)})
        m_secondStack->addWidget(page);

    auto* row = new QHBoxLayout;
    row->addWidget(m_kindList);
    row->addWidget(m_firstStack);
    row->addWidget(m_secondStack);
    auto* column = new QVBoxLayout(this);
    column->addWidget(m_title);
    column->addLayout(row, 1);

    connect(m_kindList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &SelectEventObjectPage::kindSelectionChanged);
    connect(m_tagSetList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &SelectEventObjectPage::tagSetSelectionChanged);
    connect(m_spaceList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &SelectEventObjectPage::spaceSelectionChanged);
    connect(m_tagList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { objectSelectionChanged(m_tagList, TagIdRole); });
    connect(m_sceneList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { objectSelectionChanged(m_sceneList, ObjectIdRole); });
}

bool SelectEventObjectPage::autoSelect(QListView& list)
{
    QAbstractItemModel* model = list.model();
    if (!model || model->rowCount(list.rootIndex()) != 1)
        return false;
    select(list, model->index(0, 0, list.rootIndex()));
    return true;
}

void SelectEventObjectPage::clearSelection(QListView& list)
{
    if (list.selectionModel() && list.selectionModel()->hasSelection())
        list.selectionModel()->clearSelection();
}

void SelectEventObjectPage::select(QListView& list, const QModelIndex& index)
{
    if (!list.selectionModel())
        return;
    if (index.isValid())
        list.selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    else
        clearSelection(list);
}

void SelectEventObjectPage::updatePlaceholder()
{
    m_secondPlaceholder->setText(m_objectArray == ProjectArrays::ProjectValue ? tr("Select a tag set")
                                 : m_objectArray == ProjectArrays::Scene      ? tr("Select a space")
                                                                              : QString());
}

void SelectEventObjectPage::kindSelectionChanged()
{
    for (QListView* list : {m_tagSetList, m_tagList, m_spaceList, m_sceneList})
        clearSelection(*list);
    const QModelIndex kind = singleSelected(*m_kindList);
    const std::int64_t chosen = kind.isValid() ? kind.data(KindRole).toLongLong() : None;
    if (chosen == ProjectArrays::ProjectValue || chosen == ProjectArrays::Scene) {
        if (chosen == m_objectArray)
            return;
        m_objectArray = chosen;
        m_objectId = None;
        m_parentId = None;
        updatePlaceholder();
        QListView* first = chosen == ProjectArrays::ProjectValue ? m_tagSetList : m_spaceList;
        QListView* second = chosen == ProjectArrays::ProjectValue ? m_tagList : m_sceneList;
        m_firstStack->setCurrentWidget(first);
        const bool shown = autoSelect(*first);
        if (shown)
            m_secondStack->setCurrentWidget(second);
        else
            m_secondStack->setCurrentWidget(m_secondPlaceholder);
    } else {
        if (m_objectArray == None)
            return;
        m_objectArray = m_objectId = m_parentId = None;
        updatePlaceholder();
        m_firstStack->setCurrentWidget(m_firstPlaceholder);
        m_secondStack->setCurrentWidget(m_secondPlaceholder);
    }
    emit validityChanged();
}

void SelectEventObjectPage::tagSetSelectionChanged()
{
    for (QListView* list : {m_tagList, m_spaceList, m_sceneList})
        clearSelection(*list);
    const QModelIndex set = singleSelected(*m_tagSetList);
    if (set.isValid()) {
        const std::int64_t id = set.data(TagIdRole).toLongLong();
        if (id != m_parentId) {
            m_parentId = id;
            m_objectId = None;
        }
        m_tagList->setRootIndex(set);
        autoSelect(*m_tagList);
        m_secondStack->setCurrentWidget(m_tagList);
    } else {
        m_objectId = None;
        m_secondStack->setCurrentWidget(m_secondPlaceholder);
    }
    emit validityChanged();
}

void SelectEventObjectPage::spaceSelectionChanged()
{
    for (QListView* list : {m_tagSetList, m_tagList, m_sceneList})
        clearSelection(*list);
    const QModelIndex space = singleSelected(*m_spaceList);
    if (space.isValid()) {
        const std::int64_t id = space.data(ObjectIdRole).toLongLong();
        if (id != m_parentId) {
            m_parentId = id;
            m_scenes->setFilterKey(int(id));
            m_objectId = None;
        }
        autoSelect(*m_sceneList);
        m_secondStack->setCurrentWidget(m_sceneList);
    } else {
        m_objectId = None;
        m_secondStack->setCurrentWidget(m_secondPlaceholder);
    }
    emit validityChanged();
}

void SelectEventObjectPage::objectSelectionChanged(QListView* list, int idRole)
{
    const QModelIndex object = singleSelected(*list);
    m_objectId = object.isValid() ? object.data(idRole).toLongLong() : None;
    emit validityChanged();
}

bool SelectEventObjectPage::isComplete() const
{
    return m_objectArray != None && m_objectId != None;
}

void SelectEventObjectPage::onActivated()
{
    const bool schedulable = m_tagSets->rowCount() > 0;
    m_kinds->item(0)->setEnabled(schedulable);
    // The disabled Tag row says why.
    m_kinds->item(0)->setData(schedulable ? QString() : tr("No schedulable tags"), KindDescriptionRole);
    if (!schedulable && m_objectArray == None)
        select(*m_kindList, m_kinds->index(1, 0));
}

void SelectEventObjectPage::showEventObject(std::uint32_t eventId)
{
    const auto event = Archive::findCommittedObject<Vesko::SchedulingEvent>(eventId);
    const std::int64_t array = event ? std::int64_t(event->getDataObjectArray()) : None;
    const std::uint32_t object = event ? event->getDataObjectId() : 0xFFFFFFFFu;
    if (array == ProjectArrays::Scene)
        select(*m_kindList, m_kinds->index(1, 0));
    else if (array == ProjectArrays::ProjectValue)
        select(*m_kindList, m_kinds->index(0, 0));
    else
        clearSelection(*m_kindList);
    if (object == 0xFFFFFFFFu)
        return;
    if (array == ProjectArrays::Scene) {
        const std::int32_t space = m_services.model.sceneSpace(object);
        if (space < 0)
            return;
        select(*m_spaceList, ArchiveObjectModel::indexOfObject(&m_services.spaces, Archive::ObjectId(space)));
        select(*m_sceneList, ArchiveObjectModel::indexOfObject(m_scenes, Archive::ObjectId(object)));
    } else if (array == ProjectArrays::ProjectValue) {
        const std::int32_t set = m_services.model.tagSetOfTag(object);
        if (set < 0)
            return;
        select(*m_tagSetList, m_tagSets->indexForTagSet(set));
        select(*m_tagList, m_tagSets->indexForTag(std::int32_t(object)));
    }
}

void SelectEventObjectPage::retranslate()
{
    m_title->setText(tr("What do you want to schedule?"));
    m_kinds->item(0)->setText(tr("Tag"));
    m_kinds->item(0)->setData(m_kinds->item(0)->isEnabled() ? QString() : tr("No schedulable tags"),
                              KindDescriptionRole);
    m_kinds->item(1)->setText(tr("Scene"));
    m_firstPlaceholder->setText(tr("Select Tag or Scene"));
    // The lists stand side by side with no label of their own: a reader
    // hears each by what it holds.
    m_kindList->setAccessibleName(tr("Kind of event"));
    m_tagSetList->setAccessibleName(tr("Tag sets"));
    m_spaceList->setAccessibleName(tr("Spaces"));
    m_tagList->setAccessibleName(tr("Tags"));
    m_sceneList->setAccessibleName(tr("Scenes"));
    updatePlaceholder();
    setFinishButtonText(tr("Commit"));
}
