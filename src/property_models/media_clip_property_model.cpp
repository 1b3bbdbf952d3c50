#include "property_models/media_clip_property_model.h"

MediaClipPropertyModel::MediaClipPropertyModel(VeskoAppEngine& engine, QObject* parent)
    : VeskoPropertyModel(engine, parent)
{
}

MediaClipPropertyModel::~MediaClipPropertyModel() = default;
