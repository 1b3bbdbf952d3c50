/*
 * Turns the settings and status held by the node editor into the values the pages show, and sends
 * the format request through the node controller. The serial number set here picks the unit for
 * both: the getters read the editor that follows its key, and the request is addressed with that
 * same key.
 */
#include "helpers/configure_controller/configure_controller_helper_model.h"

#include "controller_messages/controller_settings.h"
#include "node_network/node_controller.h"

#include <QHostAddress>

#include <bit>

ConfigureControllerHelperModel::ConfigureControllerHelperModel(NodeController& nodes, QObject* parent)
    : QObject(parent)
    , m_nodes(nodes)
    , m_editor(nodes)
    , m_userEditor(m_editor)
{
}

void ConfigureControllerHelperModel::setSerialNumber(const QString& serialNumber)
{
    // The index names the variant's first alternative outright, so the type number is not left to
    // overload resolution.
    m_editor.setNodeKey(NodeKey(NodeKey::TypeVariant(std::in_place_index<0>, ControllerType), serialNumber));
}

bool ConfigureControllerHelperModel::usesDhcp() const
{
    return (m_editor.networkSettings().flags & ControllerSettings::UseDhcp) != 0;
}

QString ConfigureControllerHelperModel::addressText() const
{
    const ControllerSettings& settings = m_editor.networkSettings();
    return QHostAddress(settings.ipAddress).toString() + QLatin1Char('/')
           + QString::number(std::popcount(settings.subnetMask));
}

std::uint8_t ConfigureControllerHelperModel::storageState() const
{
    return m_editor.cachedStatus().storageState;
}

std::uint64_t ConfigureControllerHelperModel::storageCapacity() const
{
    return m_editor.cachedStatus().storageCapacity;
}

bool ConfigureControllerHelperModel::isSntpEnabled() const
{
    return (m_editor.networkSettings().flags & ControllerSettings::TimeServer) != 0;
}

void ConfigureControllerHelperModel::formatStorage(QObject* context, std::function<void(int)> done)
{
    m_nodes.formatStorageAsync(nodeKey(), context, std::move(done));
}
