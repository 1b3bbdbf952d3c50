#pragma once

// The base of the controls, object array 26. Stream form of every kind: uint32
// associated id, QRect geometry, strings name, caption and skin name, then
// the fields of the kind.

#include "archive/object_base.h"
#include "model/core/project_arrays.h"
#include "model/interfaces/themed_interface_object.h"

#include <QRect>
#include <QString>

#include <cstdint>
#include <memory>

// The states of a control that carry value bytes.
enum class ControlState : int { Pressed = 1, Increment = 2, Decrement = 3 };
// "pressed", "increment", "decrement"; empty for other values.
QString controlStateWord(ControlState state);

class InterfaceControl : public Archive::ObjectBase, public ThemedInterfaceObject
{
public:
    ARCHIVE_TYPE_CODE(137)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::InterfaceControl; }

    static constexpr std::uint8_t NoValueByte = 255;

    // A clone whose value bytes are reset to none.
    virtual std::unique_ptr<InterfaceControl> duplicate() const = 0;
    // 1 button, 2 slider, 3 colour picker, 4 keypad, 5 label, 6 clock.
    virtual int kind() const = 0;
    // "control" and the object id.
    virtual QString defaultName() const;
    virtual std::uint8_t valueByte(ControlState state) const;
    virtual void setValueByte(ControlState state, std::uint8_t byte);

    // The item type of the skins that dress a control kind: 1, 2, 3, 4, 6, 7
    // for the kinds 1 to 6, 0 for any other value.
    static int skinItemTypeOfKind(int kind);
    int skinItemType() const { return skinItemTypeOfKind(kind()); }

    std::uint32_t getAssociatedId() const { return m_associatedId; }
    void setAssociatedId(std::uint32_t id) { m_associatedId = id; }
    const QRect& getGeometry() const { return m_geometry; }
    void setGeometry(const QRect& geometry) { m_geometry = geometry; }
    const QString& getName() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    const QString& getCaption() const { return m_caption; }
    void setCaption(const QString& caption) { m_caption = caption; }
    const QString& getSkinName() const { return m_skinName; }
    void setSkinName(const QString& name) { m_skinName = name; }

protected:
    void loadCommon(Archive::InStream& in);
    void saveCommon(Archive::OutStream& out) const;

private:
    std::uint32_t m_associatedId = 0xFFFFFFFFu;
    QRect m_geometry;
    QString m_name;
    QString m_caption;
    QString m_skinName;
};
