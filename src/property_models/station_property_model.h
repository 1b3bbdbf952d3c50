#pragma once

// The properties of the selected stations and their connection state.

#include "pellin_widgets/property/abstract_property_model.h"

class IdChangeSet;
class VeskoAppEngine;

class StationPropertyModel : public AbstractPropertyModel
{
    Q_OBJECT

public:
    explicit StationPropertyModel(VeskoAppEngine& engine, QObject* parent = nullptr);
    ~StationPropertyModel() override;

    // Icons and colours follow the theme in use.
    void updateIcons();
    void retranslate() override;
    // Each receiver decides whether a selection change concerns it.
    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected);

    // Follow the open project's edits.
    void refreshConnectionState();
    void refreshSelection();

private:
    VeskoAppEngine& m_engine;
};
