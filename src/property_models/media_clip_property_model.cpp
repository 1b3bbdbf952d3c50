#include "property_models/media_clip_property_model.h"

MediaClipPropertyModel::MediaClipPropertyModel(VeskoServices& services, QObject* parent)
    : VeskoPropertyModel(services, parent)
{
}

MediaClipPropertyModel::~MediaClipPropertyModel() = default;
