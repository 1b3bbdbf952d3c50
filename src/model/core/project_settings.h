#pragma once

// Project-wide singletons of object array 0: properties and provenance, buses, network sources and
// addresses, integrations and legacy tables.

#include "archive/object_base.h"
#include "archive/record_code.h"

// The project profile, location and locale.
class ProjectProperties : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(101)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<ProjectProperties>(*this);
    }
};

// Which program versions saved the project.
class ProjectProvenance : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(365)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<ProjectProvenance>(*this);
    }
};

// One program version that saved the project.
class ProvenanceRecord
{
public:
    ARCHIVE_RECORD_CODE(ProvenanceRecord, 366)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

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
