#include "helpers/download_project/download_project_save_path_page.h"

#include "appengine/services/application_identity.h"
#include "helpers/download_project/download_project_helper_model.h"
#include "pellin_core/settings/versioned_settings.h"

#include <QFileInfo>
#include <QStandardPaths>

DownloadProjectSavePathPage::DownloadProjectSavePathPage(DialogService& dialogs, HelperWidget& helper,
                                                         DownloadProjectHelperModel& model, VersionedSettings& settings)
    : HelperFileBrowserPage(dialogs, helper)
    , m_model(model)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("downloadProjectSavePathPage"));
    setMode(2);
}

void DownloadProjectSavePathPage::retranslate()
{
    setTitle(tr("Select a location to save the project to"));
    setDialogTitle(tr("Select a location"));
    setNameFilters({tr("Project files (*.%1)").arg(VeskoIdentity::projectFileExtension)});
}

void DownloadProjectSavePathPage::onActivated()
{
    if (!path().isEmpty())
        return;
    QString start = m_settings.value(QString::fromLatin1(SettingsKey)).toString();
    if (start.isEmpty())
        start = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    setDefaultPath(start);
}

bool DownloadProjectSavePathPage::canLeave(HelperLeaveReason reason)
{
    if (reason != HelperLeaveReason::Forward)
        return true;
    const QString target = DownloadProjectHelperModel::withProjectSuffix(path());
    if (QFileInfo::exists(target)) {
        const QVariant answer =
            showMessage(tr("Confirm overwrite"), tr("%1 already exists. Do you want to overwrite it?").arg(target),
                        {HelperChoice{tr("Cancel"), QString(), HelperChoiceKind::Reject, false},
                         HelperChoice{tr("Overwrite"), QString(), HelperChoiceKind::Destructive, true}});
        if (!answer.isValid() || !answer.toBool())
            return false;
    }
    m_model.setSavePath(target);
    m_settings.setValue(QString::fromLatin1(SettingsKey), target);
    return true;
}
