/*
 * Passes the source model's rows through and adds dragging: flags() marks a row draggable, and a
 * drag packs the ids read through ObjectIdRole under the one format SceneLookupModel names.
 */
#include "helpers/configure_interaction_bindings/drag_enabled_scene_model.h"

#include "helpers/configure_interaction_bindings/object_id_payload.h"
#include "helpers/configure_interaction_bindings/scene_lookup_model.h"
#include "pellin_widgets/models/archive_object_model.h"

DragEnabledSceneModel::DragEnabledSceneModel(QObject* parent)
    : QIdentityProxyModel(parent)
{
}

DragEnabledSceneModel::~DragEnabledSceneModel() = default;

Qt::ItemFlags DragEnabledSceneModel::flags(const QModelIndex& index) const
{
    return QIdentityProxyModel::flags(index) | Qt::ItemIsDragEnabled;
}

QStringList DragEnabledSceneModel::mimeTypes() const
{
    return {QString::fromLatin1(SceneLookupModel::MimeType)};
}

QMimeData* DragEnabledSceneModel::mimeData(const QModelIndexList& indexes) const
{
    // constFirst() needs a non-empty list, so mimeTypes() has to keep at least one entry.
    return ObjectIdPayload::mimeData(indexes, ArchiveObjectModel::ObjectIdRole, mimeTypes().constFirst());
}
