#pragma once

// IntSkinProperty: the int skin property, one kind of SkinProperty.

#include "model/interfaces/skin_property.h"
#include "model/interfaces/skin_property_kind.h"

#include <QString>
#include <QVariant>

#include <cstdint>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class IntSkinProperty : public SkinProperty
{
public:
    static constexpr std::uint32_t _getClassTag() { return 152; }

    IntSkinProperty() = default;
    IntSkinProperty(const QString& key, const QString& label, const QVariant& value, const QString& unit = {},
                    std::int32_t minimum = 0, std::int32_t maximum = 99, const QString& secondText = {});
    IntSkinProperty(const IntSkinProperty&) = default;
    IntSkinProperty& operator=(const IntSkinProperty&) = default;

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::uint32_t getInstanceTag() const override { return 152; }
    int kind() const override { return SkinPropertyKind::Int; }
    void assign(const SkinProperty& other) override;

    const QString& getUnit() const { return m_unit; }
    std::int32_t getMinimum() const { return m_minimum; }
    std::int32_t getMaximum() const { return m_maximum; }
    const QString& getSecondText() const { return m_secondText; }

private:
    QString m_unit;
    std::int32_t m_minimum = 0;
    std::int32_t m_maximum = 99;
    QString m_secondText;
};
