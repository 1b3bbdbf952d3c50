#pragma once

// The properties of the selected spaces.

#include "pellin_widgets/property/abstract_property_model.h"

class IdChangeSet;
class VeskoAppEngine;

class SpacePropertyModel : public AbstractPropertyModel
{
    Q_OBJECT

public:
    explicit SpacePropertyModel(VeskoAppEngine& engine, QObject* parent = nullptr);
    ~SpacePropertyModel() override;

    // Icons and colours follow the theme in use.
    void updateIcons();
    void retranslate() override;
    // Each receiver decides whether a selection change concerns it.
    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected);

    // Follow the open project's edits.
    void refreshSelection();

private:
    VeskoAppEngine& m_engine;
};
