#pragma once

// The properties of the selected fixture samplers.

#include "property_models/vesko_property_model.h"

namespace Archive {
template <class T>
class ArrayChange;
} // namespace Archive
class FixtureSampler;
class VeskoAppEngine;

class FixtureSamplerPropertyModel : public VeskoPropertyModel
{
    Q_OBJECT

public:
    explicit FixtureSamplerPropertyModel(VeskoAppEngine& engine, QObject* parent = nullptr);
    ~FixtureSamplerPropertyModel() override;


    // Follow the open project's edits.
    void onFixtureSamplerArrayChanged(const Archive::ArrayChange<FixtureSampler>& changes);
};
