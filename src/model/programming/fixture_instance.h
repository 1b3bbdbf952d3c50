/*
 * Keeps the plan data as plain values whose setters neither check nor convert what they are given,
 * while load and save carry the same fields through an archive. The fixture is held by id, so a
 * caller has to look it up before using it.
 */
#pragma once

// One appearance of a fixture on the plan: the fixture it shows, the space
// and position it stands at, its angle, size and plan shape.

#include "archive/object_base.h"
#include "model/core/element_shape.h"
#include "model/core/project_arrays.h"
#include "model/core/space_location.h"

#include <QString>

#include <cstdint>

// Object array 4.
class FixtureInstance : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(122)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::FixtureInstance; }

    FixtureInstance() = default;
    // A copy takes every field but the object id.
    FixtureInstance(const FixtureInstance&) = default;
    FixtureInstance& operator=(const FixtureInstance&) = default;

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    ARCHIVE_CLONE(FixtureInstance)

    Archive::ObjectId getFixtureId() const { return m_fixtureId; }
    void setFixtureId(Archive::ObjectId fixtureId) { m_fixtureId = fixtureId; }
    const SpaceLocation& getLocation() const { return m_location; }
    void setLocation(const SpaceLocation& location) { m_location = location; }
    std::uint16_t getAngle() const { return m_angle; }
    void setAngle(std::uint16_t angle) { m_angle = angle; }
    std::uint16_t getWidth() const { return m_width; }
    void setWidth(std::uint16_t width) { m_width = width; }
    std::uint16_t getHeight() const { return m_height; }
    void setHeight(std::uint16_t height) { m_height = height; }
    ElementShape getPlanShape() const { return m_planShape; }
    void setPlanShape(ElementShape shape) { m_planShape = shape; }
    bool getFlag() const { return m_flag; }
    void setFlag(bool flag) { m_flag = flag; }
    std::uint32_t getSecondId() const { return m_secondId; }
    void setSecondId(std::uint32_t id) { m_secondId = id; }
    const QString& getText() const { return m_text; }
    void setText(const QString& text) { m_text = text; }

private:
    // Stays INVALID_OBJECT until setFixtureId or load names a fixture.
    Archive::ObjectId m_fixtureId = Archive::INVALID_OBJECT;
    SpaceLocation m_location;
    std::uint16_t m_angle = 0;
    // Width and height are in today's units. Load multiplies sizes from version 299 and older by
    // ten, so a stored 10 from such an archive arrives here as 100.
    std::uint16_t m_width = 10;
    std::uint16_t m_height = 10;
    // Save writes this as a single byte, so the enumerators must fit 0 to 255 and keep their
    // numbers for existing archives to read correctly.
    ElementShape m_planShape = ElementShapeSquare;
    bool m_flag = false;
    std::uint32_t m_secondId = 0xFFFFFFFFu;
    QString m_text;
};
