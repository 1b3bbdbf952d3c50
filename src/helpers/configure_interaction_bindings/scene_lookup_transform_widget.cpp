/*
 * Edits a scene mapping through two lists that share the scene drag format. Scenes run from the
 * source model through the drag model and the space filter to the cards. The numbered table asks
 * isSinkScene about an id and reports its changes to storeScenes, which writes them into the
 * definition taken in setEditor.
 */
#include "helpers/configure_interaction_bindings/scene_lookup_transform_widget.h"

#include "helpers/configure_interaction_bindings/draggable_card_list_view.h"
#include "helpers/configure_interaction_bindings/drag_enabled_scene_model.h"
#include "helpers/configure_interaction_bindings/interaction_binding_editor.h"
#include "helpers/configure_interaction_bindings/scene_lookup_list_view.h"
#include "helpers/configure_interaction_bindings/scene_lookup_model.h"
#include "model/core/space.h"
#include "model/interfaces/scene_lookup_transform_definition.h"
#include "models/scene_filter_model.h"
#include "models/scene_model.h"
#include "pellin_widgets/models/archive_object_model.h"
#include "style/vesko_subtitle_label.h"

SceneLookupTransformWidget::SceneLookupTransformWidget(SceneModel& scenes, QWidget* parent)
    : LookupTransformWidget(parent)
{
    setObjectName(QStringLiteral("sceneLookupTransformWidget"));
    m_dragModel = new DragEnabledSceneModel(this);
    m_dragModel->setSourceModel(&scenes);
    m_sceneFilter = new SceneFilterModel(this);
    m_sceneFilter->setSourceModel(m_dragModel);
    m_sceneFilter->setFilterKey(-1);
    m_lookupModel = new SceneLookupModel(this);
    // The callback reads the current sink state at each call, so setEditor can change the space
    // without installing a new filter.
    m_lookupModel->setObjectFilter([this](std::uint32_t scene) { return isSinkScene(scene); });
    connect(m_lookupModel, &SceneLookupModel::sceneIdsChanged, this, &SceneLookupTransformWidget::storeScenes);
    auto* lookupList = new SceneLookupListView(this);
    lookupList->setModel(m_lookupModel);
    setUp(lookupList);
    cardList()->setModel(m_sceneFilter);
}

SceneLookupTransformWidget::~SceneLookupTransformWidget() = default;

void SceneLookupTransformWidget::retranslate()
{
    promptLabel()->setText(tr("Associate project scenes by dragging onto numbered list."));
}

void SceneLookupTransformWidget::setEditor(InteractionBindingEditor& editor)
{
    // The new definition is in place before the table is filled, so a table change from here on
    // cannot reach the previous binding's copy.
    m_definition = std::dynamic_pointer_cast<SceneLookupTransformDefinition>(editor.editCopy());
    const InteractionPropertyKey& sink = editor.binding().getSink();
    m_sinkIsSpace = sink.providerArrayId == Space::_getArrayId();
    // The filter must follow the sink before scenes are tested, since isSinkScene looks ids up in
    // the filtered list.
    m_sceneFilter->setFilterKey(m_sinkIsSpace ? int(sink.providerObjectId) : -1);
    m_lookupModel->setObjectIds(m_definition ? m_definition->getScenes() : std::vector<std::uint32_t>());
    // Both conditions are needed: without a space no scene is acceptable, and without a definition
    // storeScenes would discard the change.
    setListsEnabled(m_sinkIsSpace && m_definition);
}

bool SceneLookupTransformWidget::isSinkScene(std::uint32_t sceneId) const
{
    // The filter lists every scene for a space without any: only a scene
    // recorded against the sink space is one the space can make active.
    if (!m_sinkIsSpace || !ArchiveObjectModel::indexOfObject(m_sceneFilter, Archive::ObjectId(sceneId)).isValid())
        return false;
    // Being listed is not enough. With an empty mask, scene 7 may be listed and is still refused;
    // with a bit set, the lookup above has already decided.
    return m_sceneFilter->sceneMask().any();
}

// Receives the complete table rather than a single changed slot, so it replaces the stored one.
void SceneLookupTransformWidget::storeScenes(const std::vector<std::uint32_t>& sceneIds)
{
    if (m_definition)
        m_definition->setScenes(sceneIds);
}
