#include "property_models/media_clip_property_model.h"

#include "pellin_core/id_change_set.h"

MediaClipPropertyModel::MediaClipPropertyModel(VeskoAppEngine& engine, QObject* parent)
    : AbstractPropertyModel(parent), m_engine(engine)
{
}

MediaClipPropertyModel::~MediaClipPropertyModel() = default;

void MediaClipPropertyModel::updateIcons()
{
}

void MediaClipPropertyModel::retranslate()
{
}

void MediaClipPropertyModel::onSelectionChanged(const IdChangeSet&, const IdChangeSet&)
{
}

void MediaClipPropertyModel::refreshSelection()
{
}
