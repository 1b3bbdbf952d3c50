#pragma once

// The landing page's list of recently opened project files, as cards.
// Clicking one asks the application to open it, as for a file named on the
// command line; an empty list shows no rows.

#include "pellin_widgets/input/proxy_widget.h"

#include <QListView>

class RecentFiles;

class RecentProjectsWidget : public ProxyWidget<QListView>
{
    Q_OBJECT

public:
    // The list is not owned.
    explicit RecentProjectsWidget(RecentFiles* recentFiles, QWidget* parent = nullptr);

    QListView* view() const { return widget(); }

protected:
    bool event(QEvent* event) override;
};
