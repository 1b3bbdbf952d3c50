#pragma once

// The properties of the selected media clips.

#include "property_models/vesko_property_model.h"

class VeskoAppEngine;

class MediaClipPropertyModel : public VeskoPropertyModel
{
    Q_OBJECT

public:
    explicit MediaClipPropertyModel(VeskoAppEngine& engine, QObject* parent = nullptr);
    ~MediaClipPropertyModel() override;
};
