/*
 * Takes the project's cloud connection from the archive, lets a CloudConnectionHelperModule edit
 * it, and pushes the result through the undo framework. start() hands the connection to the
 * module, and the module's finish handler runs commit(), which reads the current connection back.
 * The helper itself keeps no connection between the two.
 */
#include "helpers/configure_cloud/configure_cloud_helper.h"

#include "appengine/cloud/project_cloud_connection.h"
#include "appengine/cloud/set_cloud_connection_command.h"
#include "appengine/services/undo_framework.h"
#include "archive/typed_access.h"
#include "cloud/cloud_connection.h"
#include "helpers/cloud_connection_helper_module.h"

ConfigureCloudHelper::ConfigureCloudHelper(UndoFramework& undo, const OnlineCloudProviderLibrary& providers,
                                           VersionedSettings& settings, QWidget* parent)
    : HelperWidget(parent)
    , m_undo(undo)
{
    setObjectName(QStringLiteral("configureCloudHelper"));
    m_module = new CloudConnectionHelperModule(*this, providers, settings);
    m_module->setFinishHandler([this] { return commit(); });
    retranslate();
}

ConfigureCloudHelper::~ConfigureCloudHelper() = default;

void ConfigureCloudHelper::retranslate()
{
    setTitle(tr("Configure Remote Site connection"));
    setWindowTitle(tr("Configure Remote Site connection"));
    if (m_module)
        m_module->retranslate();
    HelperWidget::retranslate();
}

bool ConfigureCloudHelper::start()
{
    // Stays null when the archive holds no ProjectCloudConnection or the lookup throws; the module
    // is started in either case.
    std::shared_ptr<CloudConnection> connection;
    try {
        if (const auto held = Archive::findObject<ProjectCloudConnection>(ProjectCloudConnection::SingletonId))
            connection = held->connection();
    } catch (const Archive::archive_exception&) {
        // No project open: the pages start without a connection.
    }
    m_module->start(connection);
    return true;
}

bool ConfigureCloudHelper::commit()
{
    // The project takes a copy of its own: the pages' copy goes with them.
    const std::shared_ptr<CloudConnection>& edited = m_module->currentConnection();
    // The clone keeps the command independent of the object the pages were editing. A null
    // connection is passed on as null instead of being cloned, so the command can carry "no
    // connection" too.
    auto command =
        std::make_unique<SetCloudConnectionCommand>(edited ? std::shared_ptr<CloudConnection>(edited->clone()) : nullptr);
    // An unchanged connection is no step; the helper closes all the same.
    m_undo.push(command);
    return true;
}
