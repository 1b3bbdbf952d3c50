#pragma once

// A part of the interface that shows or hides itself by GUI feature: it
// watches some features and is told when one of them changed.

#include "pellin_core/id_set.h"

class GuiFeaturesManager;

class GuiFeatureListener
{
public:
    explicit GuiFeatureListener(GuiFeaturesManager& manager);
    virtual ~GuiFeatureListener();
    GuiFeatureListener(const GuiFeatureListener&) = delete;
    GuiFeatureListener& operator=(const GuiFeatureListener&) = delete;

    virtual void onWatchedFeaturesChanged() = 0;

    void watchFeature(int id, bool on);
    void watchAllFeatures(bool on);
    bool isFeatureActive(int id) const;
    bool isFeatureInUse(int id) const;
    bool isFeatureDisabled(int id) const;
    int listenerId() const { return m_id; }

private:
    int m_id = -1;
    Pellin::Bitvector m_watched;
    GuiFeaturesManager& m_manager;
};
