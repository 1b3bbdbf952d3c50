#pragma once

// The properties of the selected fixture samplers.

#include "pellin_widgets/property/abstract_property_model.h"

namespace Archive {
template <class T>
class ArrayChange;
} // namespace Archive
class FixtureSampler;
class VeskoAppEngine;

class FixtureSamplerPropertyModel : public AbstractPropertyModel
{
    Q_OBJECT

public:
    explicit FixtureSamplerPropertyModel(VeskoAppEngine& engine, QObject* parent = nullptr);
    ~FixtureSamplerPropertyModel() override;

    // Icons and colours follow the theme in use.
    void updateIcons();
    void retranslate() override;

    // Follow the open project's edits.
    void onFixtureSamplerArrayChanged(const Archive::ArrayChange<FixtureSampler>& changes);

private:
    VeskoAppEngine& m_engine;
};
