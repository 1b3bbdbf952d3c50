#pragma once

// What the help centre dialog needs of the application: where the help
// files are and their home page, the support mail address, the walkthrough
// list and the program's keyboard shortcuts.

#include "helpers/help_center/walkthrough_list_services.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <functional>

struct HelpCenterServices
{
    // (command, keys) pairs, read when the list is shown.
    using ShortcutSource = std::function<QList<QPair<QString, QString>>()>;

    // The absolute path of the help files; an article outside it is never shown.
    QString helpFolder;
    // "Default.htm" of the help files.
    QUrl homePage;
    QString supportAddress;
    WalkthroughListServices walkthroughs;
    // Null: the help centre lists no shortcuts.
    ShortcutSource shortcuts;
};
