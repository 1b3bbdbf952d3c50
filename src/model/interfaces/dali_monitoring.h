#pragma once

// The monitoring state of one DALI bus: per short address the data of an
// ordinary or an emergency ballast with its status texts, and the bus-wide
// emergency-test state.

#include "archive/object_base.h"
#include "archive/record_code.h"
#include "model/interfaces/dali_test_schedule.h"
#include "pellin_core/date_time.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

class DaliMonitoring
{
public:
    // The data of one ballast. A family of its own: a stored code only ever
    // makes one of its two kinds; nothing is made from its own code.
    class AbstractBallastData
    {
    public:
        using ArchiveRoot = AbstractBallastData;
        static constexpr std::uint32_t _getClassTag() { return 214; }

        enum Kind : int {
            Ordinary = 0,
            Emergency = 1,
        };

        virtual void load(Archive::InStream& in);
        virtual void save(Archive::OutStream& out) const;
        virtual std::uint32_t getInstanceTag() const { return 214; }
        virtual ~AbstractBallastData() = default;
        virtual int ballastKind() const = 0;
        virtual QString statusText() const = 0;

        // "Communication Error" alone when the ballast did not answer, else the
        // texts of the set status bits joined by ", " (empty when none).
        QString baseStatusText() const;

        // Streamed.
        bool communicationError = false;
        // The ballast's status byte; not streamed.
        std::uint8_t status = 0;
    };

    class BallastData : public AbstractBallastData
    {
    public:
        ARCHIVE_TYPE_CODE(215)

        int ballastKind() const override { return Ordinary; }
        // The base status text, or "OK".
        QString statusText() const override;
    };

    class EmergencyBallastData : public AbstractBallastData
    {
    public:
        ARCHIVE_TYPE_CODE(216)

        void load(Archive::InStream& in) override;
        void save(Archive::OutStream& out) const override;
        int ballastKind() const override { return Emergency; }
        // The base status text, then the running and pending tests, or
        // "Emergency" or "OK" when no test flag is set.
        QString statusText() const override;
        // "Function/Duration", "Function", "Duration" or "Unknown" from bits 0 and 1 of the failure flags.
        QString failedTestText() const;
        // The texts of failure bits 2 to 6 joined by ", ".
        QString failureText() const;

        DateTime firstTime;
        DateTime secondTime;
        std::uint8_t failureFlags = 0;
        std::uint8_t testFlags = 0;
        bool flagA = false;
        std::uint8_t valueA = 0;
        std::uint16_t wordA = 0;
        std::uint8_t valueB = 0;
        std::uint16_t wordB = 0;
        std::uint8_t valueC = 255;
        // Not streamed; bit 2 reports emergency operation.
        std::uint8_t emergencyMode = 0;
    };

    ARCHIVE_RECORD_CODE(DaliMonitoring, 213)

    static constexpr std::size_t ShortAddressCount = 64;

    DaliMonitoring();
    // The record owns its ballast data: it moves but does not copy.
    DaliMonitoring(DaliMonitoring&&) = default;
    DaliMonitoring& operator=(DaliMonitoring&&) = default;

    // The short addresses whose entry is a ballast of that kind.
    std::set<std::uint8_t> ballastsOfKind(int kind) const;

    // Vector of ballasts (each between tags of its own code, null as tag 18),
    // the two address sets, the test settings, the time stamps and bytes, the
    // time log. A load replaces everything and accepts only ballast codes.
    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    std::vector<std::unique_ptr<AbstractBallastData>> ballasts;
    std::set<std::uint8_t> firstAddressSet;
    std::set<std::uint8_t> secondAddressSet;
    bool functionTestEnabled = false;
    bool durationTestEnabled = false;
    DaliTestSchedule functionTestSchedule;
    DaliTestSchedule durationTestSchedule;
    std::array<DateTime, 4> timeStamps;
    std::uint8_t byteA = 0;
    std::uint8_t byteB = 0;
    std::uint8_t byteC = 0;
    bool flagB = false;
    std::uint8_t byteD = 0;
    DateTime lastTime;
    std::vector<DateTime> timeLog;
};
