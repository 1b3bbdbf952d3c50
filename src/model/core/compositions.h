#pragma once

// Video-controller compositions and adjustments: output targets with a size,
// a rotation, a position and an output mask.

#include "archive/object_base.h"
#include "archive/record_code.h"
#include "model/core/content_target_type.h"
#include "model/core/user_object_id.h"
#include "pellin_core/image.h"

#include <QPointF>
#include <QSize>
#include <QString>
#include <QUuid>

#include <array>
#include <cstdint>
#include <map>

// Which pixels of a target are shown. Owners frame it with tag 402 and pass
// the target's size to its loader.
class OutputMask
{
public:
    ARCHIVE_RECORD_CODE(OutputMask, 402)

    enum Kind : std::uint8_t {
        NoMask = 0,
        ParameterMask = 1,
        ImageMask = 2,
    };

    // Kinds 1 and 2 read one byte per pixel of the owner's size, rows padded
    // to 4 bytes; without a size no pixels are stored.
    void load(Archive::InStream& in, const QSize& targetSize);
    void load(Archive::InStream& in);
    // Writes the pixel image as it is.
    void save(Archive::OutStream& out) const;
    // Writes the pixels as a loader of a target of that size reads them: an
    // image of another size contributes the part that overlaps, the rest is 0.
    void save(Archive::OutStream& out, const QSize& targetSize) const;
    // Reads the record, framed by its tag, for a target of that size.
    void loadRecord(Archive::InStream& in, const QSize& targetSize);
    void saveRecord(Archive::OutStream& out, const QSize& targetSize) const;

    // Kind 0, parameters 0, no file name, null image id, empty pixels; the flag stays.
    void clear();

    std::uint8_t kind = NoMask;
    bool flag = false;
    std::uint8_t parameter1 = 0;
    std::uint8_t parameter2 = 0;
    QString fileName;
    QUuid image;
    // 8-bit grey, shared between copies.
    Image pixels;

private:
    void saveFields(Archive::OutStream& out) const;
};

// The geometry every target starts with.
class HmzTargetBase
{
public:
    QSize getSize() const { return size; }
    std::int32_t getRotation() const { return rotation; }
    QPointF getPosition() const { return position; }

    // QSize, int32 rotation (whole turns up to version 149 when `turns`),
    // QPointF position, moved to the centre convention up to version 174.
    void loadGeometry(Archive::InStream& in, bool turns);

    QSize size{-1, -1};
    std::int32_t rotation = 0;
    QPointF position;
    OutputMask mask;
};

// One placement of a content target: a point and flag bits. Owners frame it with tag 257.
class ContentTargetInstance
{
public:
    ARCHIVE_RECORD_CODE(ContentTargetInstance, 257)

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    void setFlag(std::uint8_t bits, bool on);

    bool operator==(const ContentTargetInstance&) const = default;

    QPointF point;
    std::uint8_t flags = 0;
};

// A target of a composition with up to eight instances (keys 0 to 7). Owners frame it with tag 253.
class ContentTarget : public HmzTargetBase
{
public:
    ARCHIVE_RECORD_CODE(ContentTarget, 253)
    static constexpr int MaxInstances = 8;

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    // The smallest free key, with a zero instance; -1 when all eight are used.
    int addInstance();
    // False when the key is used.
    bool insertInstance(int key, const ContentTargetInstance& instance);
    void removeInstance(int key);
    bool exists(int key) const;
    const ContentTargetInstance* getInstance(int key) const;
    ContentTargetInstance* getInstance(int key);
    const std::map<std::uint8_t, ContentTargetInstance>& getInstances() const { return instances; }

    // Keys in order; -1 when there is none.
    int find_first() const;
    int find_last() const;
    int find_next(int key) const;
    int find_prev(int key) const;

    bool firstSwitch = false;
    bool secondSwitch = false;
    std::uint32_t value = 0;
    std::uint8_t setting = 1;
    std::map<std::uint8_t, ContentTargetInstance> instances;
};

// The content targets of one controller, object array 36: at most one target
// per content target type. An instance is named by one byte, the type times
// 16 plus its key; 255 names none.
class Composition : public Archive::ObjectBase, public UserIdentified
{
public:
    ARCHIVE_TYPE_CODE(250)
    static constexpr Archive::ArrayId _getArrayId() { return 36; }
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

// A single target-shaped region of one controller with further adjustment values, object array 43.
class Adjustment : public Archive::ObjectBase, public HmzTargetBase, public UserIdentified
{
public:
    ARCHIVE_TYPE_CODE(401)
    static constexpr Archive::ArrayId _getArrayId() { return 43; }

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    std::uint32_t controller = 0xFFFFFFFFu;
    QPointF point;
    std::array<float, 4> factors{1.0f, 1.0f, 1.0f, 1.0f};
    bool adjustmentSwitch = false;

private:
};
