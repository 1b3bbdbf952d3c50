/*
 * Swaps held optional values with the stored API settings, so one routine serves both undo and
 * redo. The replaced values wait in a member until afterEdit makes them the held ones.
 */
#include "commands/configure_simple_ethernet_api_command.h"

#include "archive/typed_access.h"
#include "model/core/simple_ethernet_api_settings.h"

#include <QCoreApplication>

namespace {

template <class T>
bool differs(const std::optional<T>& value, const T& stored)
{
    return value && *value != stored;
}

template <class T, class Field>
void swapField(const std::optional<T>& value, std::optional<T>& old, Field& field)
{
    if (!value)
        return;
    // The copy must come before the assignment, or undo would write the new value again.
    old = T(field);
    field = *value;
}

} // namespace

ConfigureSimpleEthernetApiCommand::ConfigureSimpleEthernetApiCommand(const CommandServices& services,
                                                                     QUndoCommand* parent)
    : VeskoUndoCommand(QCoreApplication::translate("QObject", "Configure Simple Ethernet API"), services, parent)
{
}

ConfigureSimpleEthernetApiCommand::~ConfigureSimpleEthernetApiCommand() = default;

bool ConfigureSimpleEthernetApiCommand::isValid() const
{
    // Checked before the settings are looked up, and only for ports that are given: 1023 is
    // refused, 1024 passes. The feedback port is checked even when feedback is being switched off.
    if ((m_values.listenPort && *m_values.listenPort < LowestPort) ||
        (m_values.feedbackPort && *m_values.feedbackPort < LowestPort))
        return false;
    const auto settings = Archive::findObject<SimpleEthernetApiSettings>(SimpleEthernetApiSettings::SingletonId);
    if (!settings)
        return false;
    // The comparison deduces one type from both of its arguments, so the stored values are first
    // copied into locals of exactly the optionals' types.
    const std::uint16_t listenPort = settings->listenPort;
    const bool sendFeedback = settings->sendFeedback;
    const std::uint32_t feedbackAddress = settings->feedbackAddress;
    const std::uint16_t feedbackPort = settings->feedbackPort;
    return differs(m_values.listenPort, listenPort) || differs(m_values.sendFeedback, sendFeedback) ||
           differs(m_values.feedbackAddress, feedbackAddress) || differs(m_values.feedbackPort, feedbackPort);
}

ConfigureSimpleEthernetApiCommand::Values ConfigureSimpleEthernetApiCommand::exchange(const Values& values,
                                                                                      SimpleEthernetApiSettings& s)
{
    Values old;
    swapField(values.listenPort, old.listenPort, s.listenPort);
    swapField(values.sendFeedback, old.sendFeedback, s.sendFeedback);
    swapField(values.feedbackAddress, old.feedbackAddress, s.feedbackAddress);
    swapField(values.feedbackPort, old.feedbackPort, s.feedbackPort);
    return old;
}

void ConfigureSimpleEthernetApiCommand::apply()
{
    // Starts empty, so a run that finds no settings object leaves the held values unchanged in
    // afterEdit.
    m_readBack.reset();
    if (auto settings = Archive::editObject<SimpleEthernetApiSettings>(SimpleEthernetApiSettings::SingletonId))
        m_readBack = exchange(m_values, *settings);
}

void ConfigureSimpleEthernetApiCommand::afterEdit()
{
    if (m_readBack)
        m_values = std::move(*m_readBack);
    m_readBack.reset();
}
