/*
 * Gives the base progress page an operation that asks the device to resolve the clash at this
 * page's address.
 */
#include "helpers/dali_discovery/dali_ballast_clash_resolution_page.h"

#include "helpers/dali_discovery/abstract_dali_discovery_device_interface.h"

DaliBallastClashResolutionPage::DaliBallastClashResolutionPage(HelperWidget& helper,
                                                               AbstractDaliDiscoveryDeviceInterface& device)
    : HelperProgressPage(helper)
{
    setObjectName(QStringLiteral("daliClashResolutionPage"));
    // m_address is read when the operation runs, so setAddress may follow construction but must
    // precede the run. The device is held by reference and must outlive the operation.
    operation = [this, &device](ProgressHandler& handler) { device.resolveClash(m_address, handler); };
}
