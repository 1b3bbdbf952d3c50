/*
 * Builds the switch's segments with their states as data, and translates between a state and a
 * segment's index, which differ where Auto is left out.
 */
#include "widgets/project/feature_control.h"

#include "pellin_core/diagnostics.h"
#include "widgets/project/gui_feature_catalogue.h"

#include <QSignalBlocker>

FeatureControl::FeatureControl(GuiFeature feature, QWidget* parent)
    : VeskoSegmentedControl(parent)
    , m_feature(feature)
    , m_hasAuto(GuiFeatureCatalogue::hasAuto(feature))
{
    addSegment(tr("Disabled"), int(GuiFeatures::Disabled));
    if (m_hasAuto)
        addSegment(tr("Auto"), int(GuiFeatures::Auto));
    addSegment(tr("Enabled"), int(GuiFeatures::Enabled));
    setMinimumWidth(150);
    connect(this, &SegmentedControl::currentIndexChanged, this, [this](int index) {
        if (isValidIndex(index))
            emit stateChanged(m_feature, GuiFeatures::State(segmentData(index).toInt()));
    });
}

void FeatureControl::setState(GuiFeatures::State state)
{
    PELLIN_LOGIC_ERROR_IF(!m_hasAuto && (state == GuiFeatures::Auto));
    // Without the Auto segment the indexes above it move down by one: Enabled, state 2, is segment
    // 1, while with Auto it stays segment 2. Disabled is segment 0 either way.
    const int index = int(state) > 0 && !m_hasAuto ? int(state) - 1 : int(state);
    // Blocked so that showing a stored state does not come back as a user's choice through
    // stateChanged.
    const QSignalBlocker blocker(this);
    setCurrentIndex(isValidIndex(index) ? index : -1);
}
