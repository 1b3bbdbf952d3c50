#pragma once

// The properties of the selected stations and their connection state.

#include "property_models/vesko_property_model.h"

class VeskoServices;

class StationPropertyModel : public VeskoPropertyModel
{
    Q_OBJECT

public:
    explicit StationPropertyModel(VeskoServices& services, QObject* parent = nullptr);
    ~StationPropertyModel() override;

    enum Property : unsigned {
        LayoutSize = 5,
    };

    QVariant value(unsigned propertyId) const override;

    // Project activation: the layout's size (read only then) and the
    // selected stations again.
    void reload();

    // Follow the open project's edits.
    void refreshConnectionState();

private:
    QSize m_layoutSize{-1, -1};
};
