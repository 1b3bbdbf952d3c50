#pragma once

// The properties of the selected media clips.

#include "property_models/vesko_property_model.h"

class VeskoServices;

class MediaClipPropertyModel : public VeskoPropertyModel
{
    Q_OBJECT

public:
    explicit MediaClipPropertyModel(VeskoServices& services, QObject* parent = nullptr);
    ~MediaClipPropertyModel() override;
};
