/*
 * Drives a path-entry widget inside a real, active window and checks its text, placeholder, focus,
 * icon and change signal. The fixture puts the widget beside a second line edit and makes one file
 * and one folder in a temporary directory, so validity is judged against a real disk. Dialogs
 * never open: the widget is given a scripted service that records the request and hands back an
 * answer set beforehand. A test therefore sets the answer, calls browse() or triggers the action,
 * then reads the recorded requests and the recorded signals. Both records grow over a test, so
 * expectations count from the last clear.
 */
#include "pellin_widgets/input/file_path_widget.h"

#include "pellin_widgets/app/dialog_service.h"
#include "pellin_widgets/signal_recorder.h"

#include <QAction>
#include <QApplication>
#include <QCommonStyle>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace FilePathWidgetTestFile {

// Answers the path dialog from a script and keeps what it was asked.
class ScriptedDialogs : public DialogService
{
public:
    // The request is stored before the answer is returned, so a cancelled dialog leaves a record
    // too.
    std::optional<QString> choosePath(QWidget*, const PathRequest& request) override
    {
        requests.push_back(request);
        return answer;
    }

    // In call order: the nth browse() of a test is found at index n - 1.
    std::vector<PathRequest> requests;
    // Empty optional means the dialog was cancelled, which is the state a test starts in. An
    // optional holding an empty string means it was accepted with no path.
    std::optional<QString> answer;
};

// Draws folders red, to tell its icon from any other style's.
class RedFolderStyle : public QCommonStyle
{
public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override
    {
        // Other icons still come from the common style, so only the folder icon can turn red.
        if (icon != SP_DirIcon)
            return QCommonStyle::standardIcon(icon, option, widget);
        // A new pixmap holds undefined pixels until it is filled.
        QPixmap red(16, 16);
        red.fill(Qt::red);
        return QIcon(red);
    }
};

class FilePathWidgetTest : public ::testing::Test
{
protected:
    FilePathWidgetTest()
    {
        auto* layout = new QVBoxLayout(&m_window);
        m_widget = new FilePathWidget(m_dialogs, &m_window);
        layout->addWidget(m_widget);
        m_other = new QLineEdit(&m_window);
        layout->addWidget(m_other);
        m_window.show();
        m_window.activateWindow();
        // A widget only has focus while its window is active, so the focus checks depend on this
        // wait. EXPECT is used because gtest's fatal ASSERT macros cannot be used in a
        // constructor.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&m_window));
        // Focus starts elsewhere, so a line edit found focused later must have gained it during
        // the test.
        m_other->setFocus();
        QObject::connect(m_widget, &FilePathWidget::filePathChanged, m_changed.slot());
        EXPECT_TRUE(m_temp.isValid());
        // The local file object closes when the constructor ends, which flushes the byte to disk
        // before a test body runs.
        QFile file(filePath());
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
        EXPECT_TRUE(QDir(m_temp.path()).mkdir(QStringLiteral("folder")));
    }

    QString filePath() const { return m_temp.filePath(QStringLiteral("file.txt")); }
    QString folderPath() const { return m_temp.filePath(QStringLiteral("folder")); }
    // Two levels are absent, so checking for "missing" alone reveals whether any part of the path
    // was created.
    QString missingPath() const { return m_temp.filePath(QStringLiteral("missing/deeper")); }
    // Flattens the recorded one-argument calls into a list, oldest first, so order and number are
    // compared together.
    QStringList changes() const
    {
        QStringList texts;
        for (const auto& [text] : m_changed.calls)
            texts.append(text);
        return texts;
    }

    QTemporaryDir m_temp;
    // Declared before the window, so it is destroyed after the window and the widget that was
    // given it.
    ScriptedDialogs m_dialogs;
    QWidget m_window;
    // Owned by the window as its child, like the other line edit; neither is deleted here.
    FilePathWidget* m_widget;
    QLineEdit* m_other;
    SignalRecorder<QString> m_changed;
};

TEST_F(FilePathWidgetTest, TypingReportsEveryKeystroke)
{
    QTest::keyClicks(m_widget->lineEdit(), QStringLiteral("/tm"));
    EXPECT_EQ(changes(), (QStringList{QStringLiteral("/"), QStringLiteral("/t"), QStringLiteral("/tm")}));
    EXPECT_EQ(m_widget->filePath(), QStringLiteral("/tm"));
}

TEST_F(FilePathWidgetTest, AChosenPathIsShownSelectedAndFocusedAndReportedOnce)
{
    m_dialogs.answer = filePath();
    m_widget->browseAction()->trigger();
    ASSERT_EQ(m_dialogs.requests.size(), 1u);
    EXPECT_EQ(changes(), QStringList{filePath()});
    EXPECT_EQ(m_widget->filePath(), filePath());
    EXPECT_EQ(m_widget->lineEdit()->selectedText(), filePath());
    EXPECT_TRUE(m_widget->lineEdit()->hasFocus());

    // The same path again changes nothing and says nothing.
    m_other->setFocus();
    // The scripted answer is still the file path, so the dialog returns what the field already
    // shows. The count stays at 1 and focus stays on the other edit.
    m_widget->browse();
    EXPECT_EQ(m_changed.count(), 1);
    EXPECT_FALSE(m_widget->lineEdit()->hasFocus());
}

TEST_F(FilePathWidgetTest, ACancelledDialogChangesNothingAnAcceptedEmptyOneClears)
{
    m_widget->setFilePath(folderPath());
    // Setting the folder path may itself be recorded, so the count restarts here.
    m_changed.calls.clear();
    m_dialogs.answer = std::nullopt;
    m_widget->browse();
    EXPECT_EQ(m_widget->filePath(), folderPath());
    EXPECT_EQ(m_changed.count(), 0);

    m_dialogs.answer = QString();
    m_widget->browse();
    EXPECT_TRUE(m_widget->filePath().isEmpty());
    // One report carrying an empty string, which differs from an empty list of reports.
    EXPECT_EQ(changes(), QStringList{QString()});
}

TEST_F(FilePathWidgetTest, SwitchingToFoldersRenamesThePlaceholderAndReportsThePathAgain)
{
    // Shown once polished.
    EXPECT_EQ(m_widget->lineEdit()->placeholderText(), QStringLiteral("Select a file..."));
    EXPECT_EQ(m_widget->browseAction()->toolTip(), QStringLiteral("Browse..."));
    m_widget->lineEdit()->setText(QStringLiteral("abc"));
    m_changed.calls.clear();

    m_widget->setMode(FilePathWidget::ExistingFolder);
    EXPECT_EQ(m_widget->lineEdit()->placeholderText(), QStringLiteral("Select a folder..."));
    EXPECT_EQ(changes(), QStringList{QStringLiteral("abc")});
    // Repeating the current mode is no change, so the count stays at 1.
    m_widget->setMode(FilePathWidget::ExistingFolder);
    EXPECT_EQ(m_changed.count(), 1);

    m_widget->setMode(FilePathWidget::AnyFile);
    EXPECT_EQ(m_widget->lineEdit()->placeholderText(), QStringLiteral("Select a file..."));
    // A number outside the modes used above is accepted, but leaves no placeholder.
    m_widget->setMode(7);
    EXPECT_TRUE(m_widget->lineEdit()->placeholderText().isEmpty());

    // A language change puts the texts back without reporting the path.
    m_widget->setMode(FilePathWidget::ExistingFolder);
    m_changed.calls.clear();
    // Both texts are blanked first; otherwise the checks below would pass even if the event did
    // nothing.
    m_widget->browseAction()->setToolTip(QString());
    m_widget->lineEdit()->setPlaceholderText(QString());
    QEvent change(QEvent::LanguageChange);
    // sendEvent delivers before it returns, so the event can live on the stack and the texts can
    // be checked at once.
    QApplication::sendEvent(m_widget, &change);
    EXPECT_EQ(m_widget->browseAction()->toolTip(), QStringLiteral("Browse..."));
    EXPECT_EQ(m_widget->lineEdit()->placeholderText(), QStringLiteral("Select a folder..."));
    EXPECT_EQ(m_changed.count(), 0);
}

TEST_F(FilePathWidgetTest, ValidityFollowsTheModeAndTheDisk)
{
    // The link's target is never created, so the entry exists while what it points to does not.
    const QString link = m_temp.filePath(QStringLiteral("dangling"));
    ASSERT_TRUE(QFile::link(m_temp.filePath(QStringLiteral("gone")), link));
    struct Case
    {
        int mode;
        QString path;
        bool valid;
    };
    // The existing modes need a matching entry on disk, while AnyFile accepts any of the non-empty
    // texts here. Mode 7 is invalid even with a real file.
    const Case cases[] = {
        {FilePathWidget::ExistingFolder, folderPath(), true},
        {FilePathWidget::ExistingFile, folderPath(), false},
        {FilePathWidget::ExistingFile, filePath(), true},
        {FilePathWidget::ExistingFolder, filePath(), false},
        {FilePathWidget::ExistingFile, missingPath(), false},
        {FilePathWidget::ExistingFolder, missingPath(), false},
        {FilePathWidget::ExistingFile, link, false},
        {FilePathWidget::ExistingFolder, link, false},
        {FilePathWidget::AnyFile, missingPath(), true},
        {FilePathWidget::AnyFile, QStringLiteral("not even a path?*"), true},
        {FilePathWidget::AnyFile, QString(), false},
        {FilePathWidget::ExistingFolder, QString(), false},
        {7, filePath(), false},
    };
    // One widget serves all cases, so validity must follow each new mode and text with nothing
    // left over from the case before.
    for (const Case& c : cases) {
        m_widget->setMode(c.mode);
        m_widget->lineEdit()->setText(c.path);
        EXPECT_EQ(m_widget->isValid(), c.valid) << c.mode << " " << c.path.toStdString();
    }
    // Checking created nothing.
    EXPECT_FALSE(QFileInfo::exists(m_temp.filePath(QStringLiteral("missing"))));
}

TEST_F(FilePathWidgetTest, TheDialogStartsAtTheTextOrTheDefaultPath)
{
    m_widget->setCaption(QStringLiteral("Pick"));
    m_widget->setNameFilters({QStringLiteral("Images (*.png)")});
    m_widget->setDefaultPath(folderPath());
    // The field is empty, so the default path is used. No answer is scripted in this test, so each
    // browse() counts as cancelled and leaves the text alone.
    m_widget->browse();
    ASSERT_EQ(m_dialogs.requests.size(), 1u);
    EXPECT_EQ(m_dialogs.requests[0].folder, folderPath());
    EXPECT_TRUE(m_dialogs.requests[0].selectedFile.isEmpty());
    EXPECT_EQ(m_dialogs.requests[0].kind, DialogService::PathRequest::ExistingFile);
    EXPECT_EQ(m_dialogs.requests[0].caption, QStringLiteral("Pick"));
    EXPECT_EQ(m_dialogs.requests[0].nameFilters, QStringList{QStringLiteral("Images (*.png)")});

    // An existing file opens its folder with the file selected.
    m_widget->lineEdit()->setText(filePath());
    m_widget->setMode(FilePathWidget::AnyFile);
    m_widget->browse();
    EXPECT_EQ(m_dialogs.requests[1].folder, m_temp.path());
    EXPECT_EQ(m_dialogs.requests[1].selectedFile, QStringLiteral("file.txt"));
    EXPECT_EQ(m_dialogs.requests[1].kind, DialogService::PathRequest::AnyFile);

    // Anything else is taken as a folder, and is not made.
    m_widget->lineEdit()->setText(missingPath());
    m_widget->setMode(FilePathWidget::ExistingFolder);
    m_widget->browse();
    // A missing absolute path is passed on as it stands, not replaced by the default folder.
    EXPECT_EQ(m_dialogs.requests[2].folder, missingPath());
    EXPECT_EQ(m_dialogs.requests[2].kind, DialogService::PathRequest::ExistingFolder);
    EXPECT_FALSE(QFileInfo::exists(m_temp.filePath(QStringLiteral("missing"))));

    // A bare name (a file the field only names) opens the default folder,
    // never the program's own working directory.
    m_widget->lineEdit()->setText(QStringLiteral("entrance.png"));
    m_widget->browse();
    ASSERT_EQ(m_dialogs.requests.size(), 4u);
    EXPECT_EQ(m_dialogs.requests[3].folder, folderPath());
}

TEST_F(FilePathWidgetTest, FocusSelectsTheWholePathAndTheIconFollowsTheStyle)
{
    m_widget->lineEdit()->setText(filePath());
    // Clears any selection, so the one found below must come from gaining focus.
    m_widget->lineEdit()->deselect();
    // Focus is given to the outer widget and is expected to land on its inner line edit.
    m_widget->setFocus();
    EXPECT_TRUE(m_widget->lineEdit()->hasFocus());
    EXPECT_EQ(m_widget->lineEdit()->selectedText(), filePath());

    const QList<QAction*> actions = m_widget->lineEdit()->actions();
    EXPECT_TRUE(actions.contains(m_widget->browseAction()));
    EXPECT_FALSE(m_widget->browseAction()->icon().isNull());
    RedFolderStyle style;
    m_widget->setStyle(&style);
    // The icon is one flat colour, so a single corner pixel is enough to identify it.
    EXPECT_EQ(m_widget->browseAction()->icon().pixmap(16).toImage().pixel(0, 0), qRgb(255, 0, 0));
    // setStyle does not take ownership, and the local style dies before the fixture's widget, so
    // the widget must let go of it here.
    m_widget->setStyle(nullptr);
}

} // namespace FilePathWidgetTestFile
