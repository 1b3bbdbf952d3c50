#pragma once

// The properties of the selected media clips.

#include "pellin_widgets/property/abstract_property_model.h"

class IdChangeSet;
class VeskoAppEngine;

class MediaClipPropertyModel : public AbstractPropertyModel
{
    Q_OBJECT

public:
    explicit MediaClipPropertyModel(VeskoAppEngine& engine, QObject* parent = nullptr);
    ~MediaClipPropertyModel() override;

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
