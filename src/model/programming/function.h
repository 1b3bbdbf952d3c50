#pragma once

// A fixture function, object array 1: a named kind of control a fixture
// parameter drives ("Intensity", "Pan", "Cyan", ...); parameters name their
// function by its object id.

#include "archive/object_base.h"
#include "model/core/project_arrays.h"

#include <QString>

#include <cstdint>

class Function : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(123)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::Function; }

    // Kind bits, named by the letter the library's function list gives them.
    enum Kind : std::int32_t {
        KindI = 1,
        KindP = 2,
        KindC = 4,
        KindB = 8,
        KindS = 16,
        KindM = 32,
        KindL = 64,
        KindA = 128,
    };

    Function() = default;
    Function(const QString& name, std::int32_t kind) : m_name(name), m_kind(kind) {}

    // Name, then the kind as one byte; archives up to version 184 give some functions their kind by id.
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<Function>(*this); }

    const QString& getName() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    std::int32_t getKind() const { return m_kind; }
    void setKind(std::int32_t kind) { m_kind = kind; }

private:
    QString m_name;
    std::int32_t m_kind = 0;
};

// Function ids of the built-in table that rules of the model refer to.
enum BuiltInFunctionId : std::uint32_t {
    FunctionIntensity = 0,
    FunctionCyan = 1,
    FunctionMagenta = 2,
    FunctionYellow = 3,
    FunctionColourTemperature = 4,
    FunctionAmber = 5,
    FunctionWhite = 6,
    FunctionStrobe = 7,
    FunctionPan = 8,
    FunctionTilt = 9,
    FunctionColourMode = 10,
    FunctionColour = 11,
    FunctionColourMode2 = 12,
    FunctionColour2 = 13,
    FunctionGoboMode = 14,
    FunctionGobo = 15,
    FunctionGobo2 = 19,
    FunctionIris = 22,
    FunctionWarmWhite = 23,
    FunctionCoolWhite = 24,
    FunctionHue = 25,
    FunctionSaturation = 26,
    FunctionBrightness = 27,
};
