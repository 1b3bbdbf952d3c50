#pragma once

// DALI interfaces, groups and scenes, DALI project settings, emergency-test schedules, ballast
// monitoring, DALI element values and macros.

#include "archive/record_code.h"
#include "model/interfaces/dali_el.h"
#include "model/interfaces/dali_interface.h"
#include "model/interfaces/dali_settings.h"
#include "model/interfaces/dali_test_schedule.h"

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

// A DALI macro.
class DaliMacro
{
public:
    ARCHIVE_RECORD_CODE(DaliMacro, 403)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};
