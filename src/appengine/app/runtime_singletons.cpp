#include "appengine/app/runtime_singletons.h"

#include "appengine/cloud/project_cloud_connection.h"
#include "interactions/interaction_property_library.h"
#include "appengine/flavours/flavour_definition.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/ethernet_output_integration_settings.h"
#include "model/core/gui_features.h"
#include "model/core/mqtt_integration_settings.h"
#include "model/core/simple_ethernet_api_settings.h"
#include "model/interfaces/dali_integration_settings.h"
#include "project_file/ensure_object.h"

void ensureRuntimeSingletons(Archive::DatabaseId db)
{
    ensureObject<InteractionPropertyLibrary>(37, InteractionPropertyLibrary::SingletonId, db);
    ensureObject<ProjectCloudConnection>(37, ProjectCloudConnection::SingletonId, db);
    ensureObject<SimpleEthernetApiSettings>(0, 19, db);
    ensureObject<DaliIntegrationSettings>(0, 23, db);
    ensureObject<MqttIntegrationSettings>(0, 24, db);
    ensureObject<EthernetOutputIntegrationSettings>(0, 25, db);
}

void ensureEditionFeatures(Archive::DatabaseId db, const FlavourDefinition& flavour)
{
    if (Archive::ConstObjectPtr<GuiFeatures>(Archive::getFromContext(GuiFeatures::_getArrayId(), 2, db)))
        return;
    auto features = std::make_shared<GuiFeatures>();
    flavour.applyFeatureDefaults(*features);
    Archive::ObjectId id = 2;
    Archive::addObject(GuiFeatures::_getArrayId(), id, Archive::PointerBase(std::move(features)), db);
}
