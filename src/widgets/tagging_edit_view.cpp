/*
 * Connects the tag chips to the display cache and the undo framework. Hovering only updates the
 * cache's hovered tag, while pressing or activating a chip builds a toggle command from the
 * cache's selection and pushes it. Rows that are not tags are ignored throughout.
 */
#include "widgets/tagging_edit_view.h"

#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_selection_manager.h"
#include "commands/command_services.h"
#include "commands/toggle_tag_command.h"
#include "model/core/project_arrays.h"
#include "models/tagging_display_data_cache.h"
#include "style/tagging_delegate.h"

#include <memory>

namespace {

constexpr int ObjectIdRole = 256;
constexpr int ArrayRole = 257;

bool isTag(const QModelIndex& index)
{
    return index.isValid() && index.data(ArrayRole).toInt() == ProjectArrays::ProjectValue;
}

} // namespace

// The undo framework, the selection manager and the cache are kept by reference or pointer, so
// they must outlive any use of this view.
TaggingEditView::TaggingEditView(UndoFramework& undo, VeskoSelectionManager& selection, QAbstractItemModel* model,
                                 Tagging::DisplayDataCache* cache, QWidget* parent)
    : TagsView(parent)
    , m_undo(undo)
    , m_selection(selection)
    , m_cache(cache)
{
    setObjectName(QStringLiteral("tagsView"));
    setAccessibleName(tr("Tags"));
    setModel(model);
    // A view does not own its delegate; the parent given here is what frees it.
    setItemDelegate(new TaggingDelegate(this));
    setMouseTracking(true);
    setSelectionMode(NoSelection);
    setFrameStyle(0);
    setLayoutMode(HeadingAbove);
    connect(this, &QAbstractItemView::entered, this, &TaggingEditView::onEntered);
    connect(this, &TagsView::exited, this, &TaggingEditView::onExited);
    connect(this, &QAbstractItemView::pressed, this, &TaggingEditView::toggle);
    connect(this, &QAbstractItemView::activated, this, &TaggingEditView::toggle);
}

TaggingEditView::~TaggingEditView() = default;

void TaggingEditView::onEntered(const QModelIndex& index)
{
    if (isTag(index))
        m_cache->setHoveredTag(index.data(ObjectIdRole).toInt());
}

void TaggingEditView::onExited(const QModelIndex& index)
{
    // Ids below zero mean no tag, so -1 ends the hover.
    if (isTag(index))
        m_cache->setHoveredTag(-1);
}

void TaggingEditView::toggle(const QModelIndex& index)
{
    if (!isTag(index))
        return;
    const std::int32_t tag = index.data(ObjectIdRole).toInt();
    Pellin::Bitvector objects = m_cache->selection();
    // On a mixed selection, objects that already carry the tag are dropped so that toggling only
    // adds. With 2, 5 and 9 selected and the tag on 5, the command gets 2 and 9. Otherwise the
    // whole selection is toggled.
    if (m_cache->tagCheckState(tag) == Qt::PartiallyChecked)
        for (std::size_t o = objects.find_first(); o != Pellin::Bitvector::npos; o = objects.find_next(o))
            if (m_cache->objectHasTag(std::int32_t(o), tag))
                objects.reset(o);
    // Any negative id becomes the all-ones value, not just -1, which would convert to it anyway.
    const std::uint32_t array = m_cache->arrayId() < 0 ? 0xFFFFFFFFu : std::uint32_t(m_cache->arrayId());
    const std::uint32_t tagId = tag < 0 ? 0xFFFFFFFFu : std::uint32_t(tag);
    auto command = std::make_unique<ToggleTagCommand>(array, objects, tagId, CommandServices(m_selection));
    m_undo.push(command);
}
