#pragma once

// A spin box for the number of a device among the devices of the same type
// (or of several types sharing one number space): it starts on the first
// free number, steps over numbers that are taken and stays put when no free
// number lies further in that direction. With no type, or every number
// taken, it is disabled with value 1 and an empty text. Whether a number is
// taken is the subclass's answer.

#include "model/output/node_key.h"

#include <QList>
#include <QSpinBox>

#include <cstdint>
#include <vector>

class DeviceNumberSpinBox : public QSpinBox
{
    Q_OBJECT

public:
    explicit DeviceNumberSpinBox(unsigned maximum, QWidget* parent = nullptr);

    // The type list becomes that type (none when it is not set), then the
    // first free number is chosen; false when none is free.
    bool setType(const NodeKey::TypeVariant& type);
    // The type list becomes these hardware types, in order; then as above.
    bool setTypes(const std::vector<std::uint8_t>& hardwareTypes);
    const std::vector<NodeKey::TypeVariant>& types() const { return m_types; }

    void stepBy(int steps) override;

    virtual bool isNumberUsed(const NodeKey::TypeVariant& type, unsigned number) const = 0;

protected:
    StepEnabled stepEnabled() const override;

private:
    bool isFree(unsigned number) const;
    bool chooseNumber();

    unsigned m_maximum;
    std::vector<NodeKey::TypeVariant> m_types;
};
