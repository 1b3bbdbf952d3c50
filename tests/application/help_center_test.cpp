// The help centre: where the offline help lies, its home page, the action
// that opens it once at a time and gives the focus back, and the stack of
// help contexts. Without a help folder there is no help at all.

#include "helpers/help_center.h"
#include "support/temp_dir.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace HelpCenterTestFile {

// Takes the local files the desktop would open in a browser.
class OpenedFiles : public QObject
{
    Q_OBJECT

public:
    OpenedFiles() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~OpenedFiles() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    std::vector<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened.push_back(url); }
};

class HelpFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(resources.path()).mkpath(QStringLiteral("help")));
        QFile home(resources.file(QStringLiteral("help/Default.htm")));
        ASSERT_TRUE(home.open(QIODevice::WriteOnly));
        home.write("<html><body>Home</body></html>");
    }
    QString folder() const { return resources.file(QStringLiteral("help")); }

    TestSupport::TempDir resources;
};

TEST_F(HelpFolder, TheHomePageIsTheFileUrlOfDefaultHtm)
{
    const HelpCenter help(folder());
    ASSERT_TRUE(help.isAvailable());
    const QString home = QFileInfo(resources.file(QStringLiteral("help/Default.htm"))).absoluteFilePath();
    EXPECT_EQ(help.homePageUrl(), QUrl::fromLocalFile(home));
    EXPECT_TRUE(help.homePageUrl().isLocalFile());
    EXPECT_EQ(help.helpFileUrl(QStringLiteral("patching.htm")),
              QUrl::fromLocalFile(QFileInfo(folder()).absoluteFilePath() + QStringLiteral("/patching.htm")));
    EXPECT_TRUE(help.action()->isEnabled());
    EXPECT_TRUE(help.action()->isVisible());
    EXPECT_EQ(help.action()->text(), "Help Center");
    EXPECT_EQ(help.action()->shortcut(), QKeySequence(QKeySequence::HelpContents));
    EXPECT_EQ(help.action()->shortcutContext(), Qt::ApplicationShortcut);
}

TEST_F(HelpFolder, NoAddressLeavesTheHelpFolder)
{
    const HelpCenter help(folder());
    for (const QString& name : {QString(), QStringLiteral("../secret.htm"), QStringLiteral("a/../../secret.htm"),
                                resources.file(QStringLiteral("secret.htm"))})
        EXPECT_TRUE(help.helpFileUrl(name).isEmpty()) << name.toStdString();
}

TEST(HelpCenter, WithoutAHelpFolderHelpIsDisabledAndNothingOpens)
{
    OpenedFiles desktop;
    TestSupport::TempDir empty;
    // The current folder holds a "Default.htm": it is never taken for the help.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(empty.path()));
    QFile(empty.file(QStringLiteral("Default.htm"))).open(QIODevice::WriteOnly);
    for (const QString& missing : {QString(), empty.file(QStringLiteral("help"))}) {
        HelpCenter help(missing);
        int opened = 0;
        help.setDialogOpener([&](const QUrl&) { ++opened; });
        EXPECT_FALSE(help.isAvailable());
        EXPECT_TRUE(help.helpFolder().isEmpty());
        EXPECT_TRUE(help.homePageUrl().isEmpty());
        EXPECT_TRUE(help.helpFileUrl(QStringLiteral("Default.htm")).isEmpty());
        EXPECT_FALSE(help.action()->isEnabled());
        EXPECT_FALSE(help.action()->isVisible());
        help.showHelp();
        EXPECT_EQ(opened, 0);
    }
    QDir::setCurrent(previous);
    EXPECT_TRUE(desktop.opened.empty());
}

TEST(HelpCenter, ContextsStackAndPoppingAnEmptyStackDoesNothing)
{
    HelpCenter help{QString()};
    help.pushContext(QStringLiteral("scene_editor"));
    help.pushContext(QStringLiteral("scene_editor"));
    EXPECT_EQ(help.contexts(), (QStringList{"scene_editor", "scene_editor"}));
    for (int pop = 0; pop < 3; ++pop)
        help.popContext();
    EXPECT_TRUE(help.contexts().isEmpty());
}

TEST_F(HelpFolder, TheActionOpensTheDialogOnceAndGivesTheFocusBack)
{
    HelpCenter help(folder());
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* first = new QLineEdit(&window);
    auto* second = new QLineEdit(&window);
    layout->addWidget(first);
    layout->addWidget(second);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    first->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), first);

    std::vector<QUrl> pages;
    bool openWhileShown = false;
    help.setDialogOpener([&](const QUrl& page) {
        pages.push_back(page);
        openWhileShown = help.isOpen();
        second->setFocus();
        // Asked again while the dialog is up: no second dialog.
        help.action()->trigger();
    });
    help.action()->trigger();
    ASSERT_EQ(pages.size(), 1u);
    // An empty address: the dialog starts on the home page.
    EXPECT_TRUE(pages[0].isEmpty());
    EXPECT_TRUE(openWhileShown);
    EXPECT_FALSE(help.isOpen());
    EXPECT_EQ(QApplication::focusWidget(), first);
    help.action()->trigger();
    EXPECT_EQ(pages.size(), 2u);
}

TEST_F(HelpFolder, TheDialogEndingByAnExceptionLeavesTheHelpClosed)
{
    HelpCenter help(folder());
    help.setDialogOpener([](const QUrl&) { throw std::runtime_error("dialog failed"); });
    EXPECT_THROW(help.showHelp(), std::runtime_error);
    EXPECT_FALSE(help.isOpen());
}

TEST_F(HelpFolder, WithoutADialogTheHomePageOpensOnTheDesktop)
{
    OpenedFiles desktop;
    HelpCenter help(folder());
    help.action()->trigger();
    ASSERT_EQ(desktop.opened.size(), 1u);
    EXPECT_EQ(desktop.opened[0], help.homePageUrl());
}

// The program's own help: a home page whose links all lead to pages of the folder.
TEST(HelpCenter, TheProgramsHelpLinksOnlyToItsOwnPages)
{
    const HelpCenter help(HelpCenter::installedHelpFolder());
    ASSERT_TRUE(help.isAvailable());
    QFile home(help.homePageUrl().toLocalFile());
    ASSERT_TRUE(home.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(home.readAll());
    static const QRegularExpression link(QStringLiteral("href=\"([^\"]+)\""));
    int links = 0;
    for (auto match = link.globalMatch(html); match.hasNext();) {
        const QUrl page = help.helpFileUrl(match.next().captured(1));
        ASSERT_FALSE(page.isEmpty());
        EXPECT_TRUE(QFileInfo(page.toLocalFile()).isFile()) << page.toString().toStdString();
        ++links;
    }
    EXPECT_EQ(links, 2);
}

} // namespace HelpCenterTestFile

#include "help_center_test.moc"
