#pragma once

// The three-way switch of one project feature: "Disabled", "Auto" (only for
// features that offer it) and "Enabled", each segment carrying its state.
// Choosing a segment reports the feature and the state; showing a state
// reports nothing.

#include "model/core/gui_features.h"
#include "style/vesko_segmented_control.h"

class FeatureControl : public VeskoSegmentedControl
{
    Q_OBJECT

public:
    explicit FeatureControl(GuiFeature feature, QWidget* parent = nullptr);

    GuiFeature feature() const { return m_feature; }
    bool hasAuto() const { return m_hasAuto; }
    // A feature without Auto shows a stored Auto as Disabled (and reports the
    // inconsistency).
    void setState(GuiFeatures::State state);

signals:
    void stateChanged(GuiFeature feature, GuiFeatures::State state);

private:
    GuiFeature m_feature;
    bool m_hasAuto;
};
