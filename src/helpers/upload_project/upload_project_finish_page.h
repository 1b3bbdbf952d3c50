#pragma once

// The outcome of an upload. On success it says, for a controller whose
// rotary dial shows a test pattern, how to see the uploaded programming.

#include "helpers/upload_finished_page.h"

class ControllerPropertyModel;

class UploadProjectFinishPage : public UploadFinishedPage
{
    Q_OBJECT

public:
    UploadProjectFinishPage(HelperWidget& helper, NodeWatcher& watcher, ControllerPropertyModel& controllers);

    QString successText() const override;

private:
    NodeWatcher& m_watcher;
    ControllerPropertyModel& m_controllers;
};
