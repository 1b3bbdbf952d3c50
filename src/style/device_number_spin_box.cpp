/*
 * Keeps the box on numbers that are free for every type in its list. Setting the types runs
 * chooseNumber(), which picks the lowest free number or disables the box; stepBy() then moves
 * between free numbers, and both ask the subclass through isFree().
 */
#include "style/device_number_spin_box.h"

#include <QLineEdit>

namespace {

bool isTypeSet(const NodeKey::TypeVariant& type)
{
    // Each alternative of the variant has its own value for "not set".
    if (type.index() == 0)
        return std::get<0>(type) != NodeKey::NoHardwareType;
    return std::get<1>(type) != 0xFFFF;
}

} // namespace

DeviceNumberSpinBox::DeviceNumberSpinBox(unsigned maximum, QWidget* parent) : QSpinBox(parent), m_maximum(maximum)
{
    setRange(1, int(maximum));
}

bool DeviceNumberSpinBox::setType(const NodeKey::TypeVariant& type)
{
    m_types.clear();
    if (isTypeSet(type))
        m_types.push_back(type);
    return chooseNumber();
}

bool DeviceNumberSpinBox::setTypes(const std::vector<std::uint8_t>& hardwareTypes)
{
    m_types.clear();
    for (const std::uint8_t type : hardwareTypes)
        m_types.emplace_back(std::in_place_index<0>, type);
    return chooseNumber();
}

bool DeviceNumberSpinBox::isFree(unsigned number) const
{
    for (const NodeKey::TypeVariant& type : m_types)
        if (isNumberUsed(type, number))
            return false;
    return true;
}

bool DeviceNumberSpinBox::chooseNumber()
{
    // The empty check is needed because isFree() is true for an empty list, which would otherwise
    // enable the box at 1.
    for (unsigned number = 1; !m_types.empty() && number <= m_maximum; ++number) {
        if (isFree(number)) {
            setValue(int(number));
            setEnabled(true);
            return true;
        }
    }
    setValue(1);
    // Cleared after setValue(), which may write the text anew.
    lineEdit()->clear();
    setEnabled(false);
    return false;
}

void DeviceNumberSpinBox::stepBy(int steps)
{
    // Only the sign of the steps counts. From 3 with 4 and 5 taken, a step up lands on 6.
    const int direction = steps > 0 ? 1 : -1;
    for (int number = value() + direction; number >= 1 && number <= int(m_maximum); number += direction) {
        if (isFree(unsigned(number))) {
            setValue(number);
            emit editingFinished();
            selectAll();
            return;
        }
    }
}

QAbstractSpinBox::StepEnabled DeviceNumberSpinBox::stepEnabled() const
{
    // Every step is tried: taken numbers decide, not the range alone.
    return isEnabled() ? (StepUpEnabled | StepDownEnabled) : StepNone;
}
