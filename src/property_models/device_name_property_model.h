#pragma once

// The name of the selected remote device or station.

#include "pellin_widgets/property/abstract_property_model.h"

class IdChangeSet;
class VeskoAppEngine;

class DeviceNamePropertyModel : public AbstractPropertyModel
{
    Q_OBJECT

public:
    explicit DeviceNamePropertyModel(VeskoAppEngine& engine, QObject* parent = nullptr);
    ~DeviceNamePropertyModel() override;

    // Each receiver decides whether a selection change concerns it.
    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected);

    // Follow the open project's edits.
    void refreshSelection();

private:
    VeskoAppEngine& m_engine;
};
