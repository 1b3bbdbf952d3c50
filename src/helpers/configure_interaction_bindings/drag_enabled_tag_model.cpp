/*
 * Adds dragging to the sorted tag rows: flags() marks a row draggable, and a drag packs the ids
 * read through ObjectIdRole under the one format TagLookupModel names.
 */
#include "helpers/configure_interaction_bindings/drag_enabled_tag_model.h"

#include "helpers/configure_interaction_bindings/object_id_payload.h"
#include "helpers/configure_interaction_bindings/tag_lookup_model.h"
#include "models/tag_model.h"

DragEnabledTagModel::DragEnabledTagModel(QObject* parent)
    : TagSortFilterModel(parent)
{
}

DragEnabledTagModel::~DragEnabledTagModel() = default;

Qt::ItemFlags DragEnabledTagModel::flags(const QModelIndex& index) const
{
    return TagSortFilterModel::flags(index) | Qt::ItemIsDragEnabled;
}

QStringList DragEnabledTagModel::mimeTypes() const
{
    return {QString::fromLatin1(TagLookupModel::MimeType)};
}

QMimeData* DragEnabledTagModel::mimeData(const QModelIndexList& indexes) const
{
    // The first entry of mimeTypes() is the format written, so that list must not become empty.
    return ObjectIdPayload::mimeData(indexes, TagModel::ObjectIdRole, mimeTypes().constFirst());
}
