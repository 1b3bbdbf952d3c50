#pragma once

// DoubleSkinProperty: the double skin property, one kind of SkinProperty.

#include "model/interfaces/skin_property.h"
#include "model/interfaces/skin_property_kind.h"

#include <QString>
#include <QVariant>

#include <cstdint>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class DoubleSkinProperty : public SkinProperty
{
public:
    static constexpr std::uint32_t _getClassTag() { return 153; }

    DoubleSkinProperty() = default;
    DoubleSkinProperty(const QString& key, const QString& label, const QVariant& value, const QString& unit = {},
                       double minimum = 0.0, double maximum = 99.0, double step = 1.0);
    DoubleSkinProperty(const DoubleSkinProperty&) = default;
    DoubleSkinProperty& operator=(const DoubleSkinProperty&) = default;

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::uint32_t getInstanceTag() const override { return 153; }
    int kind() const override { return SkinPropertyKind::Double; }
    void assign(const SkinProperty& other) override;

    const QString& getUnit() const { return m_unit; }
    double getMinimum() const { return m_minimum; }
    double getMaximum() const { return m_maximum; }
    double getStep() const { return m_step; }

private:
    QString m_unit;
    double m_minimum = 0.0;
    double m_maximum = 99.0;
    double m_step = 1.0;
};
