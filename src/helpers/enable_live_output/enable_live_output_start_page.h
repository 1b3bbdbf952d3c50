#pragma once

// The first page of the helpers that make the project's controller usable
// for live output or highlighting: says in one line what keeps the controller
// from being used (not assigned, offline, reached only through the cloud,
// back at its address and still to name itself, uninitialised, on another
// network or firmware, running no or another project). Complete once the controller runs this project on the local
// network; the helper then moves on by itself. While the controller runs no
// or another project, a button beside the reason starts the program's own
// upload.

#include "helpers/helper_page.h"

#include <QString>

class NodeWatcher;
class QAction;
class QPushButton;
class VeskoHeaderLabel;

class EnableLiveOutputStartPage : public HelperPage
{
    Q_OBJECT

public:
    // The watcher belongs to the helper.
    EnableLiveOutputStartPage(HelperWidget& helper, NodeWatcher& watcher);

    // The texts that name the output the helper enables, and the name of
    // the window's button that asks for it.
    void setTexts(const QString& unavailableTitle, const QString& cloudSubtitle, const QString& actionName);
    void retranslate() override;
    bool isComplete() const override;
    // Brings the header up to date with the watched controller.
    void updateStatus();
    // The program's "Upload project..." action, not owned; none: no button.
    // Its button closes the helper and then starts the upload, so that the
    // upload's own helper is not opened over this one.
    void setUploadAction(QAction* upload);

    VeskoHeaderLabel* header() const { return m_header; }
    QPushButton* uploadButton() const { return m_upload; }

private:
    QString reason() const;
    // The controller is reached and would do but for the project it runs.
    bool lacksThisProject() const;
    void startUpload();

    NodeWatcher& m_watcher;
    VeskoHeaderLabel* m_header;
    QPushButton* m_upload;
    QAction* m_uploadAction = nullptr;
    QString m_unavailableTitle;
    QString m_cloudSubtitle;
    QString m_actionName;
};
