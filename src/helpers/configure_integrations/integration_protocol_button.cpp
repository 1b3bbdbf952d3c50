#include "helpers/configure_integrations/integration_protocol_button.h"

#include "models/integration_meta_data.h"
#include "style/icons.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>

IntegrationProtocolButton::IntegrationProtocolButton(int protocol, IntegrationMetaData* metaData, QWidget* parent)
    : CardButton(parent), m_protocol(protocol), m_metaData(metaData)
{
    setCheckable(true);
    card.flags |= CardStyle::HasIcon;
    loadIcons();
}

void IntegrationProtocolButton::setDescription(const QString& description)
{
    m_description = description;
    if (description.isEmpty())
        card.flags &= ~CardStyle::HasSubtitle;
    else
        card.flags |= CardStyle::HasSubtitle;
    updateGeometry();
    update();
}

CardStyle IntegrationProtocolButton::paintedCard() const
{
    CardStyle copy = card;
    initCardStyleOption(copy);
    return copy;
}

void IntegrationProtocolButton::initCardStyleOption(CardStyle& style) const
{
    CardButton::initCardStyleOption(style);
    const bool active = m_metaData && int(m_metaData->protocol()) == m_protocol;
    // Hover and press of the base are not shown: the card tells only which
    // protocol is active, and where the keyboard's focus is.
    const QStyle::State focus = style.state & QStyle::State_HasFocus;
    style.state = QStyle::State_Enabled | focus | (active ? QStyle::State_On : QStyle::State_Off);
    style.checkState = active ? Qt::Checked : Qt::Unchecked;
    style.icon = m_checkIcon;
    style.subtitle = m_description;
    style.actions.clear();
    if (hasSettings())
        style.actions.push_back(CardAction{0, m_settingsIcon, QStyle::State_Enabled});
}

void IntegrationProtocolButton::mousePressEvent(QMouseEvent* event)
{
    if (handleEvent(event, paintedCard())) {
        event->accept();
        return;
    }
    CardButton::mousePressEvent(event);
}

void IntegrationProtocolButton::keyPressEvent(QKeyEvent* event)
{
    // The settings action is drawn inside the card, where Tab cannot stop:
    // Return on the active card opens the settings it shows, as a click on
    // the action does; on any other card Return makes its protocol active.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && hasSettings()) {
        event->accept();
        emit configureClicked(m_protocol);
        return;
    }
    CardButton::keyPressEvent(event);
}

bool IntegrationProtocolButton::hasSettings() const
{
    const bool active = m_metaData && int(m_metaData->protocol()) == m_protocol;
    return active && m_protocol != IntegrationMetaData::NoIntegration;
}

bool IntegrationProtocolButton::actionPressed(int)
{
    emit configureClicked(m_protocol);
    return true;
}

bool IntegrationProtocolButton::event(QEvent* event)
{
    if (event->type() == QEvent::StyleChange)
        loadIcons();
    return CardButton::event(event);
}

void IntegrationProtocolButton::loadIcons()
{
    m_checkIcon = Icons::loadIcon(QStringLiteral("checkmark"), {{QIcon::Normal, QIcon::Off}, {QIcon::Normal, QIcon::On}});
    m_settingsIcon = Icons::loadIcon(QStringLiteral("settings"));
}
