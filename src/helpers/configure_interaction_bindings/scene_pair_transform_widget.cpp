/*
 * Feeds both sides of the Toggle editor from one filtered scene list. loadSink must run before
 * sinkDefault, because it sets the filter and the flag from which the default is worked out.
 */
#include "helpers/configure_interaction_bindings/scene_pair_transform_widget.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "model/core/space.h"
#include "model/interfaces/interaction_property_key.h"
#include "model/interfaces/scene_pair_transform_definition.h"
#include "models/scene_filter_model.h"
#include "models/scene_model.h"
#include "pellin_widgets/models/archive_object_model.h"

#include <QComboBox>

ScenePairTransformWidget::ScenePairTransformWidget(SceneModel& scenes, QWidget* parent)
    : ScenePairBase(ArchiveObjectModel::ObjectIdRole, parent)
{
    setObjectName(QStringLiteral("scenePairTransformWidget"));
    m_sceneFilter = new SceneFilterModel(this);
    m_sceneFilter->setSourceModel(&scenes);
    m_sceneFilter->setFilterKey(-1);
    // The combos share one model but each keeps its own current row, so the two sides can show
    // different scenes.
    for (const Side side : {Off, On})
        combo(side)->setModel(m_sceneFilter);
}

ScenePairTransformWidget::~ScenePairTransformWidget() = default;

void ScenePairTransformWidget::retranslate()
{
    setSideTexts(tr("When the input is off, which scene should be activated?"),
                 tr("When the input is on, which scene should be activated?"), tr("No change"), tr("Activate scene"));
}

bool ScenePairTransformWidget::loadSink(const InteractionPropertyKey& sink)
{
    const bool space = sink.providerArrayId == Space::_getArrayId();
    // The filter lists every scene for a space without any; such a space
    // has no scene to offer.
    m_spaceHasScenes = space && UsageTracker::getSpaceSceneBits(sink.providerObjectId).any();
    m_sceneFilter->setFilterKey(space ? int(sink.providerObjectId) : -1);
    // A space without scenes still counts as the right kind of sink; what it lacks is a default,
    // as sinkDefault shows.
    return space;
}

std::uint32_t ScenePairTransformWidget::sinkDefault() const
{
    // The flag is tested as well as the row count: for an empty space the filter may list 40
    // foreign scenes, and its first row must not become the default.
    if (!m_spaceHasScenes || m_sceneFilter->rowCount() == 0)
        return NoChange;
    bool ok = false;
    const uint id = m_sceneFilter->index(0, 0).data(ArchiveObjectModel::ObjectIdRole).toUInt(&ok);
    return ok ? id : NoChange;
}
