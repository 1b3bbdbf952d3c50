#pragma once

// The page the main window shows while no project is open: the product's
// name, the commands that start work (new project, open project) and the
// recently used project files, most recent first.

#include <QWidget>

class QAction;
class QLabel;
class QListView;
class QPushButton;
class RecentFiles;
class RecentFilesModel;
class SvgView;

class LandingWidget : public QWidget
{
    Q_OBJECT

public:
    // The recent files may be null (no list is shown); not owned.
    LandingWidget(RecentFiles* recentFiles, QAction* newProject, QAction* openProject, QWidget* parent = nullptr);

    void retranslate();

protected:
    void changeEvent(QEvent* event) override;

private:
    RecentFiles* m_recentFiles;
    SvgView* m_logo = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_recentTitle = nullptr;
    QPushButton* m_new = nullptr;
    QPushButton* m_open = nullptr;
    QListView* m_recentList = nullptr;
    RecentFilesModel* m_recentModel = nullptr;
};
