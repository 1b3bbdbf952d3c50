#pragma once

// The page the main window shows while no project is open: in a centred
// column half the page wide, the theme's logo, the cards that start work
// (new project, open project), the recently opened project files, the card
// of newer releases, the notifications card, and the program's version with
// its source revision. A notice of the start (a language asked for that the
// program has no texts in) stands under the logo while there is one. A
// letter or digit typed on the page where nothing takes it (a card has the
// focus) begins a new project's name: New Project opens with it in the
// name field, and the keys after it go on there. Dropped, the first word of
// a name typed before the page had opened was lost, and the Space after it
// pressed the card.

#include "pellin_widgets/translatable_widget.h"

#include <QWidget>

class AnnouncementDatabase;
class AnnouncementsCardButton;
class CardButton;
class OnlineNotificationMonitor;
class QAction;
class QKeyEvent;
class QLabel;
class RecentFiles;
class RecentProjectsWidget;
class SoftwareReleaseCardButton;
class SvgView;

class LandingWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LandingWidget)

public:
    struct Sources
    {
        // Not owned; the list may be null (an empty list is shown).
        RecentFiles* recentFiles = nullptr;
        OnlineNotificationMonitor* releases = nullptr;
        AnnouncementDatabase* announcements = nullptr;
        // The shell's commands; a missing one leaves its card without action.
        QAction* newProject = nullptr;
        QAction* openProject = nullptr;
    };

    explicit LandingWidget(const Sources& sources, QWidget* parent = nullptr);

    void retranslate() override;

    // The start's notice; an empty text hides it.
    void setNotice(const QString& text);
    QLabel* noticeLabel() const { return m_notice; }

    SvgView* logo() const { return m_logo; }
    QLabel* versionLabel() const { return m_version; }
    RecentProjectsWidget* recentProjects() const { return m_recent; }
    SoftwareReleaseCardButton* releaseCard() const { return m_releaseCard; }
    AnnouncementsCardButton* announcementsCard() const { return m_announcementsCard; }
    // How often the logo was loaded: after construction and on each style change.
    int logoLoads() const { return m_logoLoads; }

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void loadLogo();
    // New Project, the typed text going into the first field to take the
    // focus as it opens.
    void beginNewProjectWith(const QString& typed);

    SvgView* m_logo = nullptr;
    QLabel* m_version = nullptr;
    QLabel* m_notice = nullptr;
    QAction* m_newProject = nullptr;
    CardButton* m_new = nullptr;
    CardButton* m_open = nullptr;
    RecentProjectsWidget* m_recent = nullptr;
    SoftwareReleaseCardButton* m_releaseCard = nullptr;
    AnnouncementsCardButton* m_announcementsCard = nullptr;
    int m_logoLoads = 0;
};
