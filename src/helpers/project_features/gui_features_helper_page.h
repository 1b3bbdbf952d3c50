#pragma once

// The one page of the project features dialog: the features panel in a
// scroll area; each choice the user makes is applied to the project at once
// as an "Edit Features" step, so the rest of the window follows.

#include "helpers/helper_page.h"
#include "model/core/gui_features.h"

class GuiFeaturesManager;
class GuiFeaturesWidget;
class UndoFramework;

class GuiFeaturesHelperPage : public HelperPage
{
    Q_OBJECT

public:
    GuiFeaturesHelperPage(HelperWidget& helper, GuiFeaturesManager& features, UndoFramework& undo);

    GuiFeaturesWidget* featuresWidget() const { return m_widget; }

private:
    void onFeatureStateChanged(GuiFeature feature, GuiFeatures::State state);

    UndoFramework& m_undo;
    GuiFeaturesWidget* m_widget = nullptr;
};
