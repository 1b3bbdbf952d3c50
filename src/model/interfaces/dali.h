#pragma once

// DALI interfaces, groups and scenes, DALI project settings, emergency-test schedules, ballast
// monitoring, DALI element values and macros.

#include "archive/directory.h"
#include "archive/object_base.h"
#include "archive/record_code.h"

// A DALI group of an interface.
class DaliGroup
{
public:
    ARCHIVE_RECORD_CODE(DaliGroup, 132)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// A DALI scene, object array 13.
class DaliScene : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(133)
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<DaliScene>(*this); }
};

// A DALI bus, object array 12.
class DaliInterface : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(134)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<DaliInterface>(*this);
    }
};

// Numbers the DALI scenes of object array 13.
using DaliSceneDirectory = ArchiveDirectory<DaliScene, 13u, 201>;

// The DALI settings of the project.
class DaliProjectProperties : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(181)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<DaliProjectProperties>(*this);
    }
};

// When emergency tests are due.
class DaliTestSchedule
{
public:
    ARCHIVE_RECORD_CODE(DaliTestSchedule, 188)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// The emergency-test settings.
class DaliTestSettings
{
public:
    ARCHIVE_RECORD_CODE(DaliTestSettings, 206)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// The monitoring state of one DALI bus, with the data of each ballast.
class DaliMonitoring
{
public:
    // The root of the ballast data, a family of its own. Nothing is made from
    // its own code.
    class AbstractBallastData
    {
    public:
        using ArchiveRoot = AbstractBallastData;
        static constexpr std::uint32_t _getClassTag() { return 214; }

        virtual void load(Archive::InStream&) {}
        virtual void save(Archive::OutStream&) const {}
        virtual std::uint32_t getInstanceTag() const { return 214; }
        virtual ~AbstractBallastData() = default;
    };

    class BallastData : public AbstractBallastData
    {
    public:
        ARCHIVE_TYPE_CODE(215)
    };

    class EmergencyBallastData : public AbstractBallastData
    {
    public:
        ARCHIVE_TYPE_CODE(216)
    };

    ARCHIVE_RECORD_CODE(DaliMonitoring, 213)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// The DALI element record of a look.
class DaliEl
{
public:
    // The channel value of old streams.
    class DeprecatedDaliLevel
    {
    public:
        ARCHIVE_RECORD_CODE(DeprecatedDaliLevel, 408)
        void load(Archive::InStream&) {}
        void save(Archive::OutStream&) const {}
    };

    ARCHIVE_RECORD_CODE(DaliEl, 275)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// The device instances of a DALI interface.
class DaliDeviceInstances
{
public:
    // One configured device instance.
    class Instance
    {
    public:
        ARCHIVE_RECORD_CODE(Instance, 672)
        void load(Archive::InStream&) {}
        void save(Archive::OutStream&) const {}
    };

    ARCHIVE_RECORD_CODE(DaliDeviceInstances, 671)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// The DALI integration settings.
class DaliIntegrationSettings : public Archive::ObjectBase
{
public:
    // What one DALI group is mapped to.
    class GroupMapping
    {
    public:
        ARCHIVE_RECORD_CODE(GroupMapping, 751)
        void load(Archive::InStream&) {}
        void save(Archive::OutStream&) const {}
    };

    ARCHIVE_TYPE_CODE(750)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<DaliIntegrationSettings>(*this);
    }
};

// A DALI macro.
class DaliMacro
{
public:
    ARCHIVE_RECORD_CODE(DaliMacro, 403)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};
