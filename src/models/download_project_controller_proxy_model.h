#pragma once

// The discovered controllers the download-project helper offers: the
// discovered-devices filter unchanged. The helper's own rule for which rows
// may be chosen belongs to that helper and grows here.

#include "models/discovered_devices_filter_model.h"

class DownloadProjectControllerProxyModel : public DiscoveredDevicesFilterModel
{
public:
    using DiscoveredDevicesFilterModel::DiscoveredDevicesFilterModel;
};
