/*
 * Edits a timeout in minutes whose property is kept in seconds. Only commit converts, so the owner
 * must pass minutes to setValue.
 */
#include "helpers/configure_tags/occupancy_timeout_component.h"

#include "commands/set_property_command.h"
#include "model/core/tag_set.h"

#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>

#include <chrono>

QVariant OccupancyTimeoutComponent::value() const
{
    return m_spinBox ? m_spinBox->value() : 0;
}

void OccupancyTimeoutComponent::retranslate()
{
    if (label())
        label()->setText(tr("Switch to unoccupied after how many minutes of inactivity?"));
    if (m_spinBox)
        m_spinBox->setSuffix(tr("mins"));
}

QWidget* OccupancyTimeoutComponent::createEditor()
{
    m_spinBox = new QSpinBox;
    // Set before the connection: the range moves the initial 0 up to 1, which would otherwise
    // commit without an edit.
    m_spinBox->setRange(1, 60);
    connect(m_spinBox, &QSpinBox::valueChanged, this, [this](int minutes) { commit(minutes); });
    return m_spinBox;
}

void OccupancyTimeoutComponent::showValue(const QVariant& value)
{
    // The box clamps to its range, so 90 shows as 60; the blocker keeps that from being written
    // back.
    const QSignalBlocker blocker(m_spinBox);
    m_spinBox->setValue(value.toInt());
}

void OccupancyTimeoutComponent::commit(int minutes)
{
    // 5 minutes are stored as 300 seconds.
    push(std::make_unique<SetPropertyCommand<TagSet, std::chrono::seconds, std::chrono::seconds>>(
        std::uint32_t(objectId), std::chrono::seconds(std::int64_t(minutes) * 60), &TagSet::getTimeout,
        tr("Set occupancy timeout"), &TagSet::setTimeout, &getArrayIdForType<TagSet>, true, -1));
}
