/*
 * Runs a two-page helper: a device list, and a page for finding a device by address that returns
 * to the list. The pages change the model's choice, while edits made along the way gather in the
 * helper's undo manager. Both count as something to commit, so the buttons and canFinish() look at
 * each of them.
 */
#include "helpers/assign_remote_device/assign_remote_device_helper.h"

#include "helpers/assign_remote_device/assign_remote_device_helper_model.h"
#include "helpers/assign_remote_device/assign_remote_device_helper_page.h"
#include "helpers/find_device_page.h"
#include "helpers/helper_undo_manager.h"
#include "model/core/hardware.h"
#include "text_utils/text_utils.h"

AssignRemoteDeviceHelper::AssignRemoteDeviceHelper(Services services, std::uint32_t deviceId, QWidget* parent)
    : HelperWidget(std::make_unique<HelperUndoManager>(services.undo), parent)
{
    setObjectName(QStringLiteral("assignRemoteDeviceHelper"));
    // The model must exist before createPages(), which hands it to the device page by reference.
    m_model = new AssignRemoteDeviceHelperModel(services.nodes, services.undo, deviceId, this);
    undoManager()->text = tr("Set device serial number");
    createPages(services);
    // enabledButtons() depends on canUndo(), so each move in the undo stack has to trigger a new
    // look at the buttons.
    connect(&undoManager()->stack(), &QUndoStack::indexChanged, this, &HelperWidget::validityChanged);
    retranslate();
}

AssignRemoteDeviceHelper::~AssignRemoteDeviceHelper() = default;

void AssignRemoteDeviceHelper::createPages(Services& services)
{
    m_devicePage =
        new AssignRemoteDeviceHelperPage(*this, services.nodes, services.beacon, services.devices, *m_model);
    m_devicePage->setButtonMask(HelperNavigation::Finish | HelperNavigation::Cancel);
    connect(m_devicePage, &DiscoveredDeviceHelperPage::findDeviceRequested, this, [this] { goToPage(FindPage); });
    connect(m_devicePage, &DiscoveredDeviceHelperPage::deviceChanged, this, &HelperWidget::validityChanged);
    addPage(DevicePage, m_devicePage);

    m_findPage = new FindDevicePage(*this, services.addresses, services.undo);
    m_findPage->setButtonMask(HelperNavigation::Finish | HelperNavigation::Cancel);
    // Finish on the find page ends only the search: the handler goes back to the device list and
    // returns false.
    m_findPage->setFinishHandler([this] {
        goBackToPage(DevicePage);
        return false;
    });
    m_findPage->setCancelHandler([this] {
        const HelperUndoManager* edits = m_findPage->undoManager();
        // Asks before discarding only when the find page has edits to undo; a missing undo manager
        // counts as no edits. If the user declines, the find page stays.
        if (!(edits && edits->canUndo()) || confirmDiscardChanges())
            goBackToPage(DevicePage);
        return false;
    });
    addPage(FindPage, m_findPage);
}

void AssignRemoteDeviceHelper::retranslate()
{
    if (m_model) {
        const QString name = Hardware::hardwareTypeName(m_model->hardwareType());
        setTitle((TextUtils::takesAn(name) ? tr("Select an %1") : tr("Select a %1")).arg(name));
    }
    if (m_devicePage)
        m_devicePage->setFinishButtonText(tr("Commit"));
    HelperWidget::retranslate();
}

bool AssignRemoteDeviceHelper::start()
{
    // A helper that already has a page history keeps its place when started again.
    if (pageHistory().isEmpty())
        goToPage(DevicePage);
    return true;
}

HelperNavigationMask AssignRemoteDeviceHelper::enabledButtons() const
{
    // On the device page the buttons need a different serial number or an undoable edit; on any
    // other page they are enabled regardless.
    if (getCurrentPage() != m_devicePage || m_model->hasChanges() || undoManager()->canUndo())
        return HelperNavigation::Next | HelperNavigation::Finish;
    return {};
}

bool AssignRemoteDeviceHelper::canFinish()
{
    // The commit is tried first. If it reports false, edits already in the undo manager are still
    // enough to finish.
    return m_model->commit() || undoManager()->canUndo();
}
