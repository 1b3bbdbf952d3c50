#pragma once

// The content targets of one controller, object array 36: at most one target
// per content target type. An instance is named by one byte, the type times
// 16 plus its key; 255 names none.

#include "archive/object_base.h"
#include "model/core/content_target.h"
#include "model/core/project_arrays.h"
#include "model/core/user_identified.h"

#include <QPointF>
#include <QSize>

#include <cstdint>
#include <map>

class Composition : public Archive::ObjectBase, public UserIdentified
{
public:
    ARCHIVE_TYPE_CODE(250)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::Composition; }
    static constexpr std::uint8_t NoInstance = 255;

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    std::uint32_t getController() const { return m_controller; }
    void setController(std::uint32_t controllerId) { m_controller = controllerId; }

    const ContentTarget* getContentTarget(int type) const;
    ContentTarget* getContentTarget(int type);
    bool hasInstanceOfType(int type) const;
    bool insertTarget(int type, const ContentTarget& target);
    void removeTarget(int type);
    const std::map<std::uint8_t, ContentTarget>& getTargets() const { return m_targets; }

    // Adds an instance at the point to the target of that type (made with the
    // size when missing); its id, or 255 when the target is full.
    std::uint8_t addInstance(int type, const QSize& size, const QPointF& point);
    // A target left without instances goes too.
    void removeInstance(std::uint8_t instanceId);
    bool exists(std::uint8_t instanceId) const;
    std::uint8_t find_first() const;
    std::uint8_t find_last() const;
    std::uint8_t find_next(std::uint8_t instanceId) const;
    std::uint8_t find_prev(std::uint8_t instanceId) const;
    int contentTargetInstanceCount() const;

    static std::uint8_t instanceId(int type, int key) { return static_cast<std::uint8_t>((type * 16 + key) & 0xFF); }

private:
    std::uint32_t m_controller = 0xFFFFFFFFu;
    std::map<std::uint8_t, ContentTarget> m_targets;
};
