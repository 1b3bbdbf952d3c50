/*
 * A card button whose title and subtitle are both built around one device noun, so changing the
 * noun rebuilds them.
 */
#include "helpers/find_device_button.h"

FindDeviceButton::FindDeviceButton(QWidget* parent) : CardButton(parent)
{
    setObjectName(QStringLiteral("findDeviceButton"));
}

void FindDeviceButton::setDeviceTypeName(const QString& name)
{
    m_deviceTypeName = name;
    retranslate();
}

void FindDeviceButton::retranslate()
{
    setText(tr("Find %1 using IP address or hostname").arg(m_deviceTypeName));
    card.subtitle = tr("If your %1 is not discovered on the local network but you know its IP address or hostname")
                        .arg(m_deviceTypeName);
    card.flags |= CardStyle::HasSubtitle | CardStyle::HasDisclosureArrow;
    // The new texts can change the size the card needs, so the layout is told before the repaint.
    updateGeometry();
    update();
}
