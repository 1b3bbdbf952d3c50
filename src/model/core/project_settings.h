#pragma once

// Project-wide singletons of object array 0: timecode buses, the web interface and integrations. The
// project properties, the audio buses and sources and the resource keys have headers of their own.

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
