#pragma once

// "Configure Remote Site connection": the Remote Site pages (portal, log-in,
// site) over a copy of the project's connection. Commit records the edited
// connection in the project as one undo step; Cancel changes nothing.

#include "helpers/helper_widget.h"

class CloudConnectionHelperModule;
class OnlineCloudProviderLibrary;
class UndoFramework;
class VersionedSettings;

class ConfigureCloudHelper : public HelperWidget
{
    Q_OBJECT

public:
    ConfigureCloudHelper(UndoFramework& undo, const OnlineCloudProviderLibrary& providers, VersionedSettings& settings,
                         QWidget* parent = nullptr);
    ~ConfigureCloudHelper() override;

    void retranslate() override;
    // Starts the pages on the project's connection.
    bool start() override;

    CloudConnectionHelperModule* module() const { return m_module; }

private:
    bool commit();

    UndoFramework& m_undo;
    CloudConnectionHelperModule* m_module = nullptr;
};
