/*
 * Spells out the key of each followed object, an array id and then an object id, in one place. The
 * functions keep no state and need no instance of the model classes, since both ids come from
 * class constants or static functions. Only the two view-state rows take their ids from
 * ViewStateIds rather than from a class of their own.
 */
#pragma once

// The single-row objects of the open project that the engine's services
// follow, each named once: the recipients subscribe to a row and the
// engine's handler of the row tells them, so both name the same row.

#include "appengine/cloud/project_cloud_connection.h"
#include "appengine/services/change_subscribers.h"
#include "appengine/usage_tracker/interface_records.h"
#include "model/core/direct_connect_addresses.h"
#include "model/core/ethernet_output_integration_settings.h"
#include "model/core/gui_features.h"
#include "model/core/mqtt_integration_settings.h"
#include "model/core/onboarding_state.h"
#include "model/core/project_properties.h"
#include "model/core/project_provenance.h"
#include "model/core/simple_ethernet_api_settings.h"
#include "model/core/view_state_ids.h"
#include "model/interfaces/dali_integration_settings.h"
#include "model/output/brisad_config_data.h"
#include "model/output/controller.h"

namespace ObjectRows {

using Row = ChangeSubscribers::ObjectRow;

// Names one object of the controllers' array by its fixed id. A change of another controller
// carries another object id and so belongs to a different row.
inline Row firstController()
{
    return {Controller::_getArrayId(), Controller::FirstControllerId};
}
inline Row guiFeatures()
{
    return {GuiFeatures::_getArrayId(), GuiFeatures::SingletonId};
}
inline Row directConnectAddresses()
{
    return {DirectConnectAddresses::_getArrayId(), DirectConnectAddresses::SingletonId};
}
inline Row brisadConfigData()
{
    return {BrisadConfigData::_getArrayId(), BrisadConfigData::ObjectId};
}
inline Row projectProperties()
{
    return {ProjectProperties::_getArrayId(), ProjectProperties::SingletonId};
}
inline Row projectProvenance()
{
    return {ProjectProvenance::_getArrayId(), ProjectProvenance::SingletonId};
}
inline Row simpleEthernetApiSettings()
{
    return {SimpleEthernetApiSettings::_getArrayId(), SimpleEthernetApiSettings::SingletonId};
}
inline Row daliIntegrationSettings()
{
    return {DaliIntegrationSettings::_getArrayId(), DaliIntegrationSettings::SingleObjectId};
}
inline Row mqttIntegrationSettings()
{
    return {MqttIntegrationSettings::_getArrayId(), MqttIntegrationSettings::SingletonId};
}
inline Row ethernetOutputIntegrationSettings()
{
    return {EthernetOutputIntegrationSettings::_getArrayId(), EthernetOutputIntegrationSettings::SingletonId};
}
inline Row onboardingState()
{
    return {OnboardingState::_getArrayId(), OnboardingState::SingletonId};
}
// Lies in the same array as scheduleViewState(). Only the object id tells the two apart, so the
// array id alone is not enough to follow either.
inline Row planItemMaskState()
{
    return {ViewStateIds::ArrayId, ViewStateIds::PlanItemMask};
}
inline Row scheduleViewState()
{
    return {ViewStateIds::ArrayId, ViewStateIds::ScheduleView};
}
// The id comes from the usage record's class, not from GuiFeatures, whose own row is
// guiFeatures().
inline Row guiFeatureUsage()
{
    return {UsageRecords::GuiFeatureUsage::_getArrayId(), UsageRecords::GuiFeatureUsage::RecordId};
}
// The array id is ProjectArrays::UsageTracker and the object id 34, the same pair by which the
// cloud facade reads the project's connection.
inline Row projectCloudConnection()
{
    return {ProjectCloudConnection::_getArrayId(), ProjectCloudConnection::SingletonId};
}

} // namespace ObjectRows
