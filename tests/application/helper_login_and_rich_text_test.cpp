// The two small widgets helper pages embed, offscreen: the log-in widget
// (user name, password, a message line under them) and the rich-text view,
// which shows its page's background and hands the desktop only the links a
// user may follow out of a document (web pages and mail). The desktop is a
// recording fake: nothing is ever handed to xdg-open here.

#include "application/recording_desktop_opener.h"
#include "helpers/helper_login_widget.h"
#include "helpers/helper_rich_text_view.h"
#include "style/desktop_opener.h"
#include "widgets/password_widget.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace HelperLoginAndRichTextTestFile {

using RecordingOpener = AppTest::RecordingDesktopOpener;

TEST(HelperLogin, AnEmptyMessageHidesTheMessageLineAndAnyOtherShowsItWrapped)
{
    // The label is a child of this window, and isVisible() is true only once the top-level window
    // is shown. Without show() the first check would pass for any label and the later EXPECT_TRUE
    // would fail.
    QWidget window;
    auto* login = new HelperLoginWidget(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(login);
    window.show();
    EXPECT_FALSE(login->messageLabel()->isVisible());
    login->setMessage(QStringLiteral("The user name or the password is wrong."));
    EXPECT_TRUE(login->messageLabel()->isVisible());
    EXPECT_TRUE(login->messageLabel()->wordWrap());
    EXPECT_EQ(login->message(), "The user name or the password is wrong.");
    // A null string counts as empty, so a message already on screen is taken away again.
    login->setMessage(QString());
    EXPECT_FALSE(login->messageLabel()->isVisible());
    // The labels, in order, then the message under the fields.
    const QList<QLabel*> labels = login->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    QStringList texts;
    // The message line is itself a direct child QLabel, so it is skipped by pointer. What remains
    // must be the two field captions in order.
    for (QLabel* label : labels)
        if (label != login->messageLabel())
            texts << label->text();
    EXPECT_EQ(texts, QStringList({"Username", "Password"}));
    EXPECT_LT(login->usernameField()->y(), login->passwordField()->y());
    // The focus proxy makes setFocus() on the whole widget land in the user name field.
    EXPECT_EQ(login->focusProxy(), login->usernameField());
}

TEST(HelperLogin, TypingReportsOnlyItsFieldAndReturnActivatesOnlyFromThePassword)
{
    QWidget window;
    auto* login = new HelperLoginWidget(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(login);
    window.show();
    // Keyboard focus in Qt takes effect only in the active window, so the window is activated
    // before the keys and the focus calls.
    QApplication::setActiveWindow(&window);
    QSignalSpy names(login, &HelperLoginWidget::usernameChanged);
    QSignalSpy passwords(login, &HelperLoginWidget::passwordChanged);
    QSignalSpy activated(login, &HelperLoginWidget::activated);

    // Each key changes the text once, so three letters give three signals. The password spy
    // staying at 0 shows that the fields report separately.
    QTest::keyClicks(login->usernameField(), QStringLiteral("ada"));
    EXPECT_EQ(names.count(), 3);
    EXPECT_EQ(passwords.count(), 0);
    QTest::keyClick(login->usernameField(), Qt::Key_Return);
    EXPECT_EQ(activated.count(), 0);

    // The keys go to the inner line edit, which is the widget that takes the typing. The spies
    // keep running totals, so names still reads 3 from "ada".
    QTest::keyClicks(login->passwordField()->lineEdit(), QStringLiteral("pw"));
    EXPECT_EQ(passwords.count(), 2);
    EXPECT_EQ(names.count(), 3);
    // The total of 1 also covers the earlier Return in the user name field, which added nothing.
    QTest::keyClick(login->passwordField()->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(activated.count(), 1);
    EXPECT_EQ(login->username(), "ada");
    EXPECT_EQ(login->password(), "pw");

    // Moving the focus by these calls selects the field's whole text, so the next typing replaces
    // it.
    login->focusPassword();
    EXPECT_EQ(login->passwordField()->lineEdit()->selectedText(), "pw");
    login->focusUsername();
    EXPECT_EQ(login->usernameField()->selectedText(), "ada");
    login->clear();
    EXPECT_TRUE(login->username().isEmpty());
    EXPECT_TRUE(login->password().isEmpty());
}

TEST(HelperRichText, AViewInsideAColouredPageShowsThePagesBackground)
{
    QWidget page;
    // A plain QWidget paints its Window colour only with auto fill on; without it the page would
    // have no background of its own for the view to show.
    page.setAutoFillBackground(true);
    QPalette colours = page.palette();
    colours.setColor(QPalette::Window, QColor(20, 120, 60));
    page.setPalette(colours);
    auto* view = new HelperRichTextView(&page);
    view->browser()->setHtml(QStringLiteral("<p>Text</p>"));
    page.resize(240, 160);
    // The view covers the page completely, so a background painted by the view itself would hide
    // the green at the sampled pixel.
    view->setGeometry(0, 0, 240, 160);
    const QImage picture = page.grab().toImage();
    // The point lies near the lower right corner of the 240 x 160 page, well away from the one
    // short word at the top left, so it shows background and not text.
    EXPECT_EQ(picture.pixelColor(200, 140), QColor(20, 120, 60));
    EXPECT_EQ(view->browser()->frameStyle(), 0);
}

TEST(HelperRichText, OnlyWebAndMailLinksReachTheDesktop)
{
    RecordingOpener desktop;
    HelperRichTextView view;
    QTextBrowser* browser = view.browser();
    struct Case
    {
        const char* link;
        bool opened;
    };
    const Case cases[] = {
        {"https://example.com/manual", true},
        {"http://example.com/", true},
        {"mailto:support@example.com", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"smb://host/share", false},
        {"ftp://example.com/file", false},
        {"qrc:/help/Default.htm", false},
        {"mailto:", false},
        {"https://", false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.link);
        // Cleared for each row, so the size checked below is 1 or 0 for this link alone and not a
        // running total.
        desktop.opened.clear();
        // Emitting the browser's own signal takes the path of a click without having to find the
        // link's place on screen.
        emit browser->anchorClicked(QUrl(QString::fromLatin1(row.link)));
        EXPECT_EQ(desktop.opened.size(), row.opened ? 1 : 0);
        // The rule is also asked directly, so the view and the opener must agree on each row.
        EXPECT_EQ(DesktopOpener::isLinkAllowed(QUrl(QString::fromLatin1(row.link))), row.opened);
    }
    // A link to an anchor of the text itself stays in the view.
    desktop.opened.clear();
    // This URL has a fragment but neither scheme nor host.
    emit browser->anchorClicked(QUrl(QStringLiteral("#part")));
    EXPECT_TRUE(desktop.opened.isEmpty());
}

} // namespace HelperLoginAndRichTextTestFile
