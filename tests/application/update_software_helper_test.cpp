// The update helper on real widgets offscreen, over release lists as the
// release notifier hands them: one release opens on its details with Finish
// only; several open on their list, and Back returns from a release's
// details to the list. The feed comes from the network, so its notes keep
// their formatting but lose images and every link that is not https, and a
// download address is a link only when it is https, its text escaped. Links
// open through the desktop services, whose handler the test takes over.

#include "helpers/helper_rich_text_view.h"
#include "helpers/update_software/available_software_releases_page.h"
#include "helpers/update_software/release_notes_text.h"
#include "helpers/update_software/software_release_details_page.h"
#include "helpers/update_software/software_release_list.h"
#include "helpers/update_software/update_software_helper.h"
#include "appengine/services/application_identity.h"
#include "style/vesko_header_label.h"
#include "style/vesko_subtitle_label.h"
#include "style/vesko_title_label.h"

#include <QAbstractButton>
#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>

#include <gtest/gtest.h>

#include <vector>

// Takes the addresses the desktop would open in a browser.
class OpenedReleaseUrls : public QObject
{
    Q_OBJECT

public:
    // In order of arrival. Each test gets a new fixture and so starts with an empty list, which
    // lets the size show that nothing extra was opened.
    std::vector<QUrl> opened;

public slots:
    // Called by its name, which setUrlHandler gets as a string: renaming the slot breaks the tests
    // at run time, not when compiling.
    void open(const QUrl& url) { opened.push_back(url); }
};

namespace UpdateSoftwareHelperTestFile {

const SoftwareVersion Maintenance(2, 1, 2);
const SoftwareVersion Upgrade(2, 2, 0);
const SoftwareVersion Beta(3, 0, 0, SoftwareVersion::Beta, 1);

// Newest first, the order the list page is expected to keep. The last release has neither notes
// nor address, for the case where the details page has nothing to show.
SoftwareReleaseList threeReleases()
{
    return SoftwareReleaseList({
        {Beta, QStringLiteral("<p>The <b>beta</b>.</p>"), QUrl(QStringLiteral("https://example.com/beta"))},
        {Upgrade, QStringLiteral("<p>New <i>features</i>.</p>"), QUrl(QStringLiteral("https://example.com/2.2"))},
        {Maintenance, QString(), QUrl()},
    });
}

// Gives the helpers a shown parent window and catches every address they hand to the desktop, so
// that no browser starts during a test.
class UpdateSoftware : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(900, 700);
        window.show();
        // Handlers are set per scheme for the whole process. The refused schemes are taken over
        // too: if such a link did get through, it would be recorded in urls and fail the test
        // instead of reaching the system.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &urls, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &urls, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &urls, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("javascript"), &urls, "open");
    }
    // The handlers point at urls, which dies with the fixture, so they are removed first. The
    // schemes must match those of SetUp, or one would stay set for the tests that follow.
    void TearDown() override
    {
        for (const char* scheme : {"https", "http", "file", "javascript"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }

    // The text as rendered, without markup: these comparisons check the words, not the formatting.
    static QString notesText(const SoftwareReleaseDetailsPage& page)
    {
        return page.notes()->browser()->toPlainText();
    }

    // Parent of helpers that live on the stack of the test body. They are destroyed before the
    // fixture's members, so the window never deletes them as its children.
    QWidget window;
    OpenedReleaseUrls urls;
};

TEST(SoftwareReleaseListValues, AVersionTravelsAsOneNumberWithItsFirstByteMostSignificant)
{
    // One byte each for major, minor and patch, then a last byte that is 0 for a finished release:
    // 2.2.0 gives 02 02 00 00.
    EXPECT_EQ(SoftwareReleaseList::pack(Upgrade), 0x02020000u);
    // For beta 1 of 3.0.0 the last byte is 0x81, which carries the stage and its number together.
    EXPECT_EQ(SoftwareReleaseList::pack(Beta), 0x03000081u);
    // The three versions cover a patch number, a plain release and a beta, so a field lost in
    // packing would show.
    for (const SoftwareVersion& version : {Maintenance, Upgrade, Beta})
        EXPECT_EQ(SoftwareReleaseList::unpack(SoftwareReleaseList::pack(version)), version);
    const SoftwareReleaseList releases = threeReleases();
    EXPECT_EQ(releases.notes(Upgrade), QStringLiteral("<p>New <i>features</i>.</p>"));
    EXPECT_EQ(releases.downloadUrl(Beta), QUrl(QStringLiteral("https://example.com/beta")));
    // A version that is not in the list gives empty values rather than an error. QString's ==
    // treats null and empty alike, so either would pass.
    EXPECT_EQ(releases.notes(SoftwareVersion(9, 9, 9)), QString());
    EXPECT_TRUE(releases.downloadUrl(SoftwareVersion(9, 9, 9)).isEmpty());
}

TEST_F(UpdateSoftware, OneReleaseOpensOnItsDetailsWithFinishOnly)
{
    UpdateSoftwareHelper helper(SoftwareReleaseList({{Upgrade, QStringLiteral("<p>New <i>features</i>.</p>"),
                                                      QUrl(QStringLiteral("https://example.com/2.2"))}}),
                                &window);
    ASSERT_TRUE(helper.start());
    helper.show();
    EXPECT_EQ(helper.title(), QStringLiteral("Update %1").arg(VeskoIdentity::productName));
    // With a single release no list page is made, so listPage() must be checked for null before
    // use.
    EXPECT_EQ(helper.listPage(), nullptr);
    // getCurrentPage() is compared as the base type, hence the cast; ASSERT stops the test here,
    // because what follows reads the details page.
    ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.detailsPage()));
    EXPECT_TRUE(helper.finishButton()->isVisible());
    EXPECT_FALSE(helper.backButton()->isVisible());
    EXPECT_FALSE(helper.nextButton()->isVisible());
    SoftwareReleaseDetailsPage& details = *helper.detailsPage();
    EXPECT_EQ(details.titleLabel()->text(), QStringLiteral("2.2.0 is available to download"));
    EXPECT_EQ(notesText(details), QStringLiteral("New features."));
    // The address serves as the link's target and as its visible text.
    EXPECT_EQ(details.linkLabel()->text(),
              QStringLiteral("<a href=\"https://example.com/2.2\">https://example.com/2.2</a>"));

    // A click on the link opens the download page through the desktop.
    QLabel* link = details.linkLabel();
    // Six pixels from the left edge at half height: the label may be wider than its text, and a
    // click in its middle could miss the link.
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(6, link->height() / 2));
    // Checked with ASSERT, because reading element 0 of an empty vector is undefined.
    ASSERT_EQ(urls.opened.size(), 1u);
    EXPECT_EQ(urls.opened[0], QUrl(QStringLiteral("https://example.com/2.2")));
    QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
    EXPECT_FALSE(helper.isVisible());
}

TEST_F(UpdateSoftware, SeveralReleasesOpenOnTheListAndBackReturnsToIt)
{
    UpdateSoftwareHelper helper(threeReleases(), &window);
    ASSERT_TRUE(helper.start());
    helper.show();
    AvailableSoftwareReleasesPage* list = helper.listPage();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(list));
    EXPECT_EQ(list->header()->titleLabel()->text(),
              QStringLiteral("There are new releases of %1").arg(VeskoIdentity::productName));
    EXPECT_EQ(list->header()->subtitleLabel()->text(), QStringLiteral("The following versions are available:"));
    EXPECT_TRUE(helper.finishButton()->isVisible());
    // The list is the first page, so there is nothing to go back to yet.
    EXPECT_FALSE(helper.backButton()->isVisible());
    // The feed's order, each version as its own text.
    const QList<QAbstractButton*> items = list->itemWidgets();
    ASSERT_EQ(items.size(), 3);
    // The beta's text is taken from the version itself, while the two finished releases are
    // spelled out in full.
    EXPECT_EQ(items[0]->text(), Beta.toString(false));
    EXPECT_EQ(items[1]->text(), QStringLiteral("2.2.0"));
    EXPECT_EQ(items[2]->text(), QStringLiteral("2.1.2"));

    // One details page serves all releases and is filled anew on each click, so what is checked
    // below is also that nothing of the previous release stays behind.
    SoftwareReleaseDetailsPage& details = *helper.detailsPage();
    QTest::mouseClick(items[1], Qt::LeftButton);
    ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(&details));
    EXPECT_EQ(details.release(), Upgrade);
    EXPECT_EQ(details.titleLabel()->text(), QStringLiteral("2.2.0 is available to download"));
    EXPECT_EQ(notesText(details), QStringLiteral("New features."));
    EXPECT_TRUE(helper.backButton()->isVisible());
    EXPECT_TRUE(helper.finishButton()->isVisible());

    QTest::mouseClick(helper.backButton(), Qt::LeftButton);
    ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(list));
    // Another release shows its own notes and link; one without either
    // shows them empty.
    QTest::mouseClick(list->itemWidgets()[0], Qt::LeftButton);
    EXPECT_EQ(details.titleLabel()->text(),
              QStringLiteral("%1 is available to download").arg(Beta.toString(false)));
    EXPECT_EQ(notesText(details), QStringLiteral("The beta."));
    EXPECT_TRUE(details.linkLabel()->text().contains(QStringLiteral("https://example.com/beta")));
    QTest::mouseClick(helper.backButton(), Qt::LeftButton);
    // The release without notes or address comes right after the beta, which had both: empty texts
    // here prove that the page clears the old ones.
    QTest::mouseClick(list->itemWidgets()[2], Qt::LeftButton);
    EXPECT_EQ(details.release(), Maintenance);
    EXPECT_EQ(notesText(details), QString());
    EXPECT_EQ(details.linkLabel()->text(), QString());
}

// The feed is outside input: a link of another scheme, an image, markup in
// an address never reach the page as they came.
TEST(ReleaseNotesTexts, OnlyEscapedHttpsLinksRemain)
{
    // One sample of each kind: script and file links, a local and a remote image, an https link
    // that must survive and an http link that must not.
    const QString notes = QStringLiteral(
        "<p>Fixed <b>bugs</b>. <a href=\"javascript:alert(1)\">run</a> <a href=\"file:///etc/passwd\">file</a> "
        "<img src=\"file:///etc/hosts\"> <img src=\"https://tracker.example/pixel.png\"> "
        "<a href=\"https://example.com/notes\">more</a> <a href=\"http://example.com/plain\">plain</a></p>");
    const QString safe = ReleaseNotesText::safeNotes(notes);
    // The link that may stay is checked first; otherwise a function that simply dropped all links
    // would pass as well.
    EXPECT_TRUE(safe.contains(QStringLiteral("href=\"https://example.com/notes\""))) << safe.toStdString();
    // The colon in "file:" matters: the word "file" is the text of a removed link and rightly
    // stays.
    for (const char* gone : {"javascript", "file:", "<img", "pixel.png", "http://example.com/plain"})
        EXPECT_FALSE(safe.contains(QString::fromLatin1(gone))) << gone << "\n" << safe.toStdString();
    // The words stay, the formatting too.
    QTextDocument shown;
    // Rendered once more to compare the words alone; simplified() folds the gaps left by the
    // removed images into single spaces.
    shown.setHtml(safe);
    EXPECT_EQ(shown.toPlainText().simplified(), QStringLiteral("Fixed bugs. run file more plain"));
    // Bold comes back as a style rather than as a b tag, so the style's name is what shows that
    // the formatting was kept.
    EXPECT_TRUE(safe.contains(QStringLiteral("font-weight")));

    EXPECT_EQ(ReleaseNotesText::downloadLink(QUrl(QStringLiteral("http://example.com/get"))), QString());
    EXPECT_EQ(ReleaseNotesText::downloadLink(QUrl(QStringLiteral("javascript:alert(1)"))), QString());
    EXPECT_EQ(ReleaseNotesText::downloadLink(QUrl(QStringLiteral("file:///tmp/setup"))), QString());
    // An empty address has no https scheme either and takes the same way out: no link at all.
    EXPECT_EQ(ReleaseNotesText::downloadLink(QUrl()), QString());
    // Quotes, angle brackets and an ampersand in one address: a raw quote would end the href
    // early, and a raw tag would become markup on the page.
    const QString link =
        ReleaseNotesText::downloadLink(QUrl(QStringLiteral("https://example.com/a?b=1&c=<i>\"x\"</i>")));
    EXPECT_FALSE(link.contains(QStringLiteral("<i>"))) << link.toStdString();
    EXPECT_FALSE(link.contains(QStringLiteral("\"x\""))) << link.toStdString();
    // Only the start is compared, up to the escaped ampersand; how the quotes and brackets after
    // it are written is left open.
    EXPECT_TRUE(link.startsWith(QStringLiteral("<a href=\"https://example.com/a?b=1&amp;c="))) << link.toStdString();
}

// Checks the moment of the click, apart from the cleaning of the notes: the signals are emitted by
// hand, as if a refused link had still made it onto the page.
TEST_F(UpdateSoftware, ANotesLinkOfAnotherSchemeOpensNothing)
{
    UpdateSoftwareHelper helper(
        SoftwareReleaseList({{Upgrade,
                              QStringLiteral("<a href=\"https://example.com/n\">https</a> "
                                             "<a href=\"javascript:alert(1)\">script</a>"),
                              QUrl(QStringLiteral("http://example.com/get"))}}),
        &window);
    ASSERT_TRUE(helper.start());
    helper.show();
    SoftwareReleaseDetailsPage& details = *helper.detailsPage();
    // A plain http download page is not offered.
    EXPECT_EQ(details.linkLabel()->text(), QString());
    QTextBrowser* browser = details.notes()->browser();
    emit browser->anchorClicked(QUrl(QStringLiteral("javascript:alert(1)")));
    emit browser->anchorClicked(QUrl(QStringLiteral("file:///etc/passwd")));
    // Both schemes have a handler in this fixture, so an empty list means that the page itself
    // held them back.
    EXPECT_TRUE(urls.opened.empty());
    // The counterpart: an https address sent the same way does open, which proves that the signal
    // is connected and the empty list above means something.
    emit browser->anchorClicked(QUrl(QStringLiteral("https://example.com/n")));
    ASSERT_EQ(urls.opened.size(), 1u);
    EXPECT_EQ(urls.opened[0], QUrl(QStringLiteral("https://example.com/n")));
    // The download label has a signal of its own, so its check is tested separately; the count
    // stays at the one https page.
    emit details.linkLabel()->linkActivated(QStringLiteral("javascript:alert(1)"));
    EXPECT_EQ(urls.opened.size(), 1u);
}

} // namespace UpdateSoftwareHelperTestFile

#include "update_software_helper_test.moc"
