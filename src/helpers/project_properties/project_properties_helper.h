#pragma once

// "Project Properties": a menu of the open project's profile, locale and
// controller web interface. Each page commits its edit and returns to the
// menu, or drops it on Cancel; "Close" on the menu keeps every commit of the
// run as one undo step and only then applies a pending certificate change
// (a file operation of its own that marks the project modified). Closing the
// window on the menu reverts the run and drops the pending certificate; on a
// page it acts as that page's Cancel. The helper needs an open project.
//
// Pages: 0 menu, 1 profile, 2 locale, 3 web interface, 4 certificate file.

#include "helpers/helper_widget.h"

#include <QString>

class BrowseForSslCertificatePage;
class DialogService;
class ProjectLocaleEditPage;
struct ProjectProfile;
class ProjectProfilePropertiesPage;
class ProjectProfilePropertyModel;
class ProjectPropertiesMenuPage;
class UndoFramework;
class VersionedSettings;
class WebInterfacePropertiesEditor;
class WebInterfacePropertiesPage;

class ProjectPropertiesHelper : public HelperWidget
{
    Q_OBJECT

public:
    enum Page : HelperPageId { MenuPage = 0, ProfilePage = 1, LocalePage = 2, WebInterfacePage = 3, BrowsePage = 4 };

    struct Sources
    {
        UndoFramework& undo;
        DialogService& dialogs;
        // Where the certificate page remembers the last imported file.
        VersionedSettings& settings;
        // The open project's working folder; empty without one.
        QString workingFolderPath;
    };

    explicit ProjectPropertiesHelper(const Sources& sources, QWidget* parent = nullptr);
    ~ProjectPropertiesHelper() override;

    void retranslate() override;
    // Refused without an open project; loads the profile.
    bool start() override;
    // Applies a pending certificate change; a failure is told and keeps the helper open.
    bool canFinish() override;
    bool hasEdits() const override;

    // The menu's choice: 0 to 2 go to their page, anything else does nothing.
    void onMenuActivated(const QVariant& value);
    // True when a command was pushed.
    bool commitProfile();
    void reloadProfile();
    ProjectProfile editedProfile() const;
    bool profileIsEdited() const;

    ProjectPropertiesMenuPage* menuPage() const { return m_menu; }
    ProjectProfilePropertiesPage* profilePage() const { return m_profilePage; }
    ProjectLocaleEditPage* localePage() const { return m_localePage; }
    WebInterfacePropertiesPage* webInterfacePage() const { return m_webPage; }
    BrowseForSslCertificatePage* browsePage() const { return m_browsePage; }
    ProjectProfilePropertyModel& profile() const { return *m_profile; }
    WebInterfacePropertiesEditor& certificate() const { return *m_certificate; }

private:
    void createPages(const Sources& sources);
    void tell(const QString& title, const QString& text);

    UndoFramework& m_undo;
    WebInterfacePropertiesEditor* m_certificate = nullptr;
    ProjectProfilePropertyModel* m_profile = nullptr;
    ProjectPropertiesMenuPage* m_menu = nullptr;
    ProjectProfilePropertiesPage* m_profilePage = nullptr;
    ProjectLocaleEditPage* m_localePage = nullptr;
    WebInterfacePropertiesPage* m_webPage = nullptr;
    BrowseForSslCertificatePage* m_browsePage = nullptr;
};
