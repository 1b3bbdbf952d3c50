#pragma once

// Project-wide singletons of object array 0: buses, network sources and addresses, integrations and
// legacy tables (the project properties and provenance are in project_properties.h).

#include "archive/object_base.h"
#include "archive/record_code.h"

// The timecode buses of the project.
class TimecodeBuses : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(104)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<TimecodeBuses>(*this);
    }
};

// The settings of one timecode bus.
class TimecodeBusSettings
{
public:
    ARCHIVE_RECORD_CODE(TimecodeBusSettings, 117)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// The audio buses of the project.
class AudioBuses : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(105)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<AudioBuses>(*this);
    }
};

// The Ethernet sources of the project.
class EthernetSources : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(106)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<EthernetSources>(*this);
    }
};

// The direct-connect addresses of controllers.
class DirectConnectAddresses : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(212)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<DirectConnectAddresses>(*this);
    }
};

// The resource table of old projects.
class ResourceKeys : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(211)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<ResourceKeys>(*this);
    }
};

// The settings of the web interface.
class WebInterfaceProperties : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(177)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<WebInterfaceProperties>(*this);
    }
};

// The settings of the simple Ethernet API integration.
class SimpleEthernetApiSettings : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(553)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<SimpleEthernetApiSettings>(*this);
    }
};

// The settings of the MQTT integration.
class MqttIntegrationSettings : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(756)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<MqttIntegrationSettings>(*this);
    }
};

// The settings of the Ethernet output integration.
class EthernetOutputIntegrationSettings : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(770)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<EthernetOutputIntegrationSettings>(*this);
    }
};

// One message the Ethernet output integration sends for a scene.
class EthernetOutputSceneMessage
{
public:
    ARCHIVE_RECORD_CODE(EthernetOutputSceneMessage, 771)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};
