#pragma once

// The properties of the selected scene, or of the scene open in the scene
// editor.

#include "property_models/vesko_property_model.h"

class VeskoServices;

class ScenePropertyModel : public VeskoPropertyModel
{
    Q_OBJECT

public:
    explicit ScenePropertyModel(VeskoServices& services, QObject* parent = nullptr);
    ~ScenePropertyModel() override;

    enum Property : unsigned {
        PlanSize = 10,
    };

    QVariant value(unsigned propertyId) const override;

    // Project activation: the plan's size (later layout edits are not
    // followed) and the selected scenes again.
    void reload();

private:
    QSize m_planSize{-1, -1};
};
