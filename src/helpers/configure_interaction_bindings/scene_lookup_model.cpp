/*
 * Adapts the general numbered table to scenes: it hands the base the scene drag format, looks up
 * scene names and passes objectIdsChanged on as sceneIdsChanged.
 */
#include "helpers/configure_interaction_bindings/scene_lookup_model.h"

#include "text_utils/text_utils.h"

const char* const SceneLookupModel::MimeType = "application/x-com-lumericontrols-sceneids";

SceneLookupModel::SceneLookupModel(QObject* parent)
    : TransformLookupModel(QString::fromLatin1(MimeType), parent)
{
    connect(this, &TransformLookupModel::objectIdsChanged, this, &SceneLookupModel::sceneIdsChanged);
}

SceneLookupModel::~SceneLookupModel() = default;

QString SceneLookupModel::objectName(std::uint32_t id) const
{
    return TextUtils::sceneName(id);
}
