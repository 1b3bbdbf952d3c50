#pragma once

// What the help centre dialog needs of the application: where the help
// files are and their home page, the support mail address, and the
// walkthrough list.

#include "helpers/help_center/walkthrough_list_services.h"

#include <QString>
#include <QUrl>

struct HelpCenterServices
{
    // The absolute path of the help files; an article outside it is never shown.
    QString helpFolder;
    // "Default.htm" of the help files.
    QUrl homePage;
    QString supportAddress;
    WalkthroughListServices walkthroughs;
};
