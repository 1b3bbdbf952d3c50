// The About dialog: its pages follow the documents that exist, its lines
// come from the build's identity, the licences are escaped text that follows
// the palette, and the social-media buttons open their pages on the desktop.

#include "appengine/flavours/choose_flavour.h"
#include "appengine/flavours/flavour_definition.h"
#include "appengine/guidance/about_documents.h"
#include "appengine/guidance/announcement_database.h"
#include "helpers/about/about_helper.h"
#include "helpers/about/about_page.h"
#include "helpers/about/about_texts.h"
#include "helpers/about/licence_document.h"
#include "helpers/helper_document_page.h"
#include "helpers/helper_rich_text_view.h"
#include "pellin_core/settings/versioned_settings.h"
#include "pellin_core/software_version.h"
#include "project_file/build_info.h"
#include "style/card_button.h"
#include "pellin_core/calendar_names.h"
#include "pellin_core/date_formats.h"
#include "scheduling/scoped_default_locale.h"
#include "support/foreign_digits.h"
#include "support/temp_dir.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QLocale>
#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace AboutHelperTestFile {

// Takes the web pages the desktop would open.
class OpenedPages : public QObject
{
    Q_OBJECT

public:
    // URL handlers are registered per scheme for the whole process, and Qt calls the receiver's
    // slot by its name. That is why open() has to stay a slot under exactly this name: the string
    // is not checked when compiling.
    OpenedPages()
    {
        for (const char* scheme : {"http", "https", "mailto"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    // Gives the schemes back, so that later tests in the same process don't depend on this object.
    ~OpenedPages() override
    {
        for (const char* scheme : {"http", "https", "mailto"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    // In the order in which the pages were asked for, one entry for each request, duplicates
    // included.
    std::vector<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened.push_back(url); }
};

// Creates the file or replaces what it held. It is opened without text mode, so line ends such as
// "\r\n" reach the disk as given, and it is closed on return, so a reader can open it right
// afterwards. The assertion ends this function alone, not the test that called it, which is also
// why the function must return void.
void writeFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// Reads back the style sheet under the name that the licences' HTML links to, "format.css". The
// two names must agree, or the document's sheet is not the one compared here.
QString styleSheetOf(QTextDocument* document)
{
    return document->resource(QTextDocument::StyleSheetResource, QUrl(QStringLiteral("format.css"))).toString();
}

// Each test gets a fixture of its own, and with it a fresh folder, so the notes written by one
// test are not seen by the next.
class AboutPages : public ::testing::Test
{
protected:
    // Writes the wanted notes and passes on their paths; an unwanted one keeps its default path,
    // for which the tests expect no page. The tests hold the result in a variable declared before
    // the dialog, so the documents are destroyed after the dialog that was built from them.
    std::unique_ptr<AboutDocuments> documents(bool readme, bool newFeatures)
    {
        AboutDocuments::Paths paths;
        if (readme) {
            paths.readme = folder.file(QStringLiteral("readme.html"));
            writeFile(paths.readme, "<h2>Release 2.1.1</h2><p>Notes.</p>");
        }
        if (newFeatures) {
            paths.newFeatures = folder.file(QStringLiteral("new_features.html"));
            writeFile(paths.newFeatures, "<h2>New</h2><p>Features.</p>");
        }
        return std::make_unique<AboutDocuments>(announcements, paths);
    }

    TestSupport::TempDir folder;
    AnnouncementDatabase announcements{VersionedSettings::instance()};
    std::unique_ptr<FlavourDefinition> flavour = chooseFlavour(false, {});
};

// A missing document leaves a gap in the page ids and does not move the later ones up: the
// licences keep their id though two pages before them are absent. The cards behave likewise. All
// three exist, and those without a document are hidden, so an index means the same card in every
// test here.
TEST_F(AboutPages, WithNeitherNoteOnlyTheLicencesCardAndPagesZeroAndThree)
{
    const auto none = documents(false, false);
    AboutHelper about(*none, *flavour);
    // isVisible() is true only when the parents are shown as well, so the dialog has to be shown
    // before any card or button is asked.
    about.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(about.hasPage(AboutHelper::AboutPageId));
    EXPECT_FALSE(about.hasPage(AboutHelper::ReleaseNotesPage));
    EXPECT_FALSE(about.hasPage(AboutHelper::NewFeaturesPage));
    EXPECT_TRUE(about.hasPage(AboutHelper::LicencesPage));
    const QList<CardButton*>& cards = about.aboutPage()->cardButtons();
    // Fatal, since the lines below index the list.
    ASSERT_EQ(cards.size(), 3);
    EXPECT_FALSE(cards[0]->isVisible());
    EXPECT_FALSE(cards[1]->isVisible());
    EXPECT_TRUE(cards[2]->isVisible());
    EXPECT_EQ(cards[2]->text(), "View licences");
    EXPECT_TRUE(cards[2]->card.flags & CardStyle::HasDisclosureArrow);
    // The first page has Finish alone.
    EXPECT_TRUE(about.finishButton()->isVisible());
    EXPECT_FALSE(about.backButton()->isVisible());
    EXPECT_FALSE(about.nextButton()->isVisible());
}

// Follows each card to its page and returns to the first page in between, once through the button
// and once through goBack(), because the cards lie on that page.
TEST_F(AboutPages, BothNotesGiveAllFourPagesAndTheCardsLeadToThem)
{
    const auto both = documents(true, true);
    AboutHelper about(*both, *flavour);
    about.show();
    QCoreApplication::processEvents();
    for (HelperPageId id : {0u, 1u, 2u, 3u})
        EXPECT_TRUE(about.hasPage(id)) << id;
    const QList<CardButton*>& cards = about.aboutPage()->cardButtons();
    ASSERT_EQ(cards.size(), 3);
    for (CardButton* card : cards)
        EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(cards[0]->text(), "Read the release notes");
    // The titles are not taken from the files, whose headings read "Release 2.1.1" and "New". The
    // card and its document carry the same title, with the version cut to two numbers: 2.1.1 gives
    // "2.1".
    EXPECT_EQ(cards[1]->text(), "What's new in 2.1");
    EXPECT_EQ(both->newFeatures().title(), "What's new in 2.1");
    EXPECT_EQ(both->readme().title(), "Release notes");

    QTest::mouseClick(cards[0], Qt::LeftButton);
    EXPECT_EQ(about.getCurrentPage(), about.page(AboutHelper::ReleaseNotesPage));
    // The cast relies on the id: the page under it shows a document. The view's text then proves
    // that the page holds the file written above and not the program's own notes.
    auto* notes = static_cast<HelperDocumentPage*>(about.page(AboutHelper::ReleaseNotesPage));
    EXPECT_TRUE(notes->view()->browser()->toPlainText().startsWith("Release 2.1.1"));
    EXPECT_TRUE(about.backButton()->isVisible());
    EXPECT_TRUE(about.finishButton()->isVisible());
    about.backButton()->click();
    EXPECT_EQ(about.getCurrentPage(), about.aboutPage());
    QTest::mouseClick(cards[1], Qt::LeftButton);
    EXPECT_EQ(about.getCurrentPage(), about.page(AboutHelper::NewFeaturesPage));
    about.goBack();
    QTest::mouseClick(cards[2], Qt::LeftButton);
    EXPECT_EQ(about.getCurrentPage(), about.page(AboutHelper::LicencesPage));
}

TEST(AboutTexts, VersionBuildAndCopyrightLines)
{
    // A plain release shows its three numbers alone; a beta adds its stage and number, so 2.2.0
    // with Beta and 3 becomes "2.2.0 BETA3".
    EXPECT_EQ(AboutTexts::versionLine(SoftwareVersion(2, 1, 1), QStringLiteral("1a2b3c4")), "2.1.1 (Revision 1a2b3c4)");
    EXPECT_EQ(AboutTexts::versionLine(SoftwareVersion(2, 2, 0, SoftwareVersion::Beta, 3), QStringLiteral("0000000")),
              "2.2.0 BETA3 (Revision 0000000)");
    // The time before the date, both as the locale writes them, not in the
    // compiler's English.
    struct Build
    {
        const char* locale;
        const char* line;
    };
    // The same moment in each locale. The seconds, 09, are dropped everywhere; en_US turns 14:07
    // into 2:07 PM and puts the month first, and fa_IR puts the year first and writes its own
    // digits.
    for (const Build& b : {Build{"en_GB", "Built on 14:07 05/03/2031"}, Build{"en_US", "Built on 2:07 PM 3/5/2031"},
                           Build{"de_DE", "Built on 14:07 05.03.2031"}, Build{"fr_FR", "Built on 14:07 05/03/2031"},
                           Build{"fa_IR", "Built on \u06f1\u06f4:\u06f0\u06f7 \u06f2\u06f0\u06f3\u06f1/\u06f3/\u06f5"}}) {
        const ScopedDefaultLocale locale{QLocale(QString::fromLatin1(b.locale))};
        // The date has the form of the compiler's __DATE__, which pads a day below ten with a
        // space; the two spaces before the 5 belong to the format.
        const QString line = AboutTexts::buildLine(QStringLiteral("14:07:09"), QStringLiteral("Mar  5 2031"));
        // Locale data may write a narrow space before "PM".
        EXPECT_EQ(QString(line).replace(QChar(0x202F), QLatin1Char(' ')).toStdString(),
                  QString::fromUtf8(b.line).toStdString())
            << b.locale;
        // The helper returns the digits that don't belong to the locale, so an empty result means
        // that there are none.
        EXPECT_EQ(TestSupport::foreignDigits(line), "") << b.locale << ": " << line.toStdString();
    }
    EXPECT_EQ(AboutTexts::compilerDate(QStringLiteral("Jan  5 2027")), QDate(2027, 1, 5));
    // A date in any other form yields an invalid QDate, not a guess.
    EXPECT_FALSE(AboutTexts::compilerDate(QStringLiteral("2027-01-05")).isValid());
    struct Case
    {
        const char* date;
        const char* year;
    };
    // The last two digits of the year, or nothing when the date can't be read. "Jan  1 2100" gives
    // "00", which is a year and not a failure, while "Mar 5 2031" with a single space is not the
    // compiler's form and gives an empty text.
    for (const Case& c : {Case{"Mar  5 2031", "31"}, Case{"Dec 18 2026", "26"}, Case{"Jan  1 2100", "00"},
                          Case{"", ""}, Case{"2031-03-05", ""}, Case{"Mar 5 2031", ""}})
        EXPECT_EQ(AboutTexts::yearText(QString::fromLatin1(c.date)), QString::fromLatin1(c.year)) << c.date;
    EXPECT_EQ(AboutTexts::copyrightLine(QStringLiteral("Mar  5 2031")),
              QString::fromUtf8("Copyright \u00a9 2012-31 Lumeri Controls. All rights reserved."));
    EXPECT_TRUE(AboutTexts::licencesSentence(QStringLiteral("Mar  5 2031")).contains(QStringLiteral("2012-31")));
}

// The build's revision, date and time differ from build to build, so the expected lines are put
// together from BuildInfo; only the version is written out.
TEST_F(AboutPages, ThePageShowsThisBuildsLines)
{
    const auto none = documents(false, false);
    AboutHelper about(*none, *flavour);
    about.show();
    QCoreApplication::processEvents();
    AboutPage& page = *about.aboutPage();
    EXPECT_EQ(about.title(), "About Lumeri Kivorra");
    EXPECT_EQ(page.versionLabel()->text(), QStringLiteral("2.1.1 (Revision %1)").arg(BuildInfo::commit()));
    EXPECT_EQ(page.buildLabel()->text(), AboutTexts::buildLine(BuildInfo::buildTime(), BuildInfo::buildDate()));
    EXPECT_FALSE(page.buildLabel()->text().contains(BuildInfo::buildDate())) << "in the compiler's form";
    // The last two characters of the compiler's date are the year's: "Mar  5 2031" gives "-31",
    // the end of the range of years.
    EXPECT_TRUE(page.copyrightLabel()->text().contains(QStringLiteral("-") + BuildInfo::buildDate().right(2)));
    EXPECT_EQ(page.versionLabel()->alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
}

// Every line and card of the About page, the titles of its documents among
// them, writes the locale's one script of digits: the version, the build's
// date and time, the years, "What's new in 2.1".
TEST_F(AboutPages, EveryTextOfThePageIsInTheLocalesDigits)
{
    for (const char* name : {"en_GB", "en_US", "de_DE", "fr_FR", "fa_IR"}) {
        SCOPED_TRACE(name);
        // Set before the documents and the dialog are made, as both write their texts under it.
        // Each round builds them anew, so nothing is said here of a locale that changes while the
        // dialog is open.
        const ScopedDefaultLocale locale{QLocale(QString::fromLatin1(name))};
        const auto both = documents(true, true);
        AboutHelper about(*both, *flavour);
        about.show();
        QCoreApplication::processEvents();
        AboutPage& page = *about.aboutPage();
        // Of "2.1.1 (Revision 1a2b3c4)" only the part before the first space is checked below: the
        // Latin digits of a revision would count as foreign under fa_IR.
        QStringList texts{page.buildLabel()->text(), page.copyrightLabel()->text(), both->newFeatures().title()};
        // The version line's revision is the source's own name, left as it is.
        texts << page.versionLabel()->text().section(QLatin1Char(' '), 0, 0);
        for (const CardButton* card : page.cardButtons())
            texts << card->text();
        for (const QString& text : texts)
            EXPECT_EQ(TestSupport::foreignDigits(text), "") << text.toStdString();
        // The check for foreign digits would also pass on a line without a date, so the date
        // itself is looked for too.
        EXPECT_TRUE(page.buildLabel()->text().contains(
            Pellin::dateWithNames(AboutTexts::compilerDate(BuildInfo::buildDate()), Pellin::shortDateFormat())))
            << page.buildLabel()->text().toStdString();
    }
}

TEST_F(AboutPages, TheLicencesAreEscapedTextAndAMissingTextLeavesItsSectionOut)
{
    const QString eula = folder.file(QStringLiteral("eula.txt"));
    const QString sources = folder.file(QStringLiteral("sources.txt"));
    // Holds what would go wrong unescaped: "</pre>" would end the block and "<b>" would vanish
    // into bold type. The "\r\n" must come out as a single line break.
    writeFile(eula, "Use when a < b & c > d.\r\nSecond line </pre><b>bold</b>");
    writeFile(sources, "libfoo <foo@example.com> & friends");
    LicenceDocument both(eula, sources);
    EXPECT_EQ(both.title(), "Licences");
    EXPECT_TRUE(both.description().isEmpty());
    EXPECT_TRUE(both.isAvailable());
    const QString text = both.document()->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("End User Licence Agreement"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Use when a < b & c > d.\nSecond line </pre><b>bold</b>")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Open-Source Licences")));
    EXPECT_TRUE(text.contains(QStringLiteral("libfoo <foo@example.com> & friends")));
    // Both headings were found above, so neither index is -1 and the comparison really tells their
    // order.
    EXPECT_TRUE(text.indexOf(QStringLiteral("End User")) < text.indexOf(QStringLiteral("Open-Source")));

    LicenceDocument noSources(eula, folder.file(QStringLiteral("missing.txt")));
    EXPECT_FALSE(noSources.document()->toPlainText().contains(QStringLiteral("Open-Source Licences")));
    EXPECT_TRUE(noSources.document()->toPlainText().contains(QStringLiteral("End User Licence Agreement")));
    // With all texts empty no heading is left, but the link to the style sheet stays.
    EXPECT_EQ(LicenceDocument::html(QString(), QString(), QString()),
              "<html><head><link rel='stylesheet' type='text/css' href='format.css'></head><body></body></html>");
}

TEST(LicenceDocument, TheProgramsOwnTextsAreCompiledIn)
{
    // Without paths the document takes the texts built into the program, so this needs no folder
    // and no fixture.
    LicenceDocument licences;
    const QString text = licences.document()->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("LUMERI KIVORRA END USER LICENCE AGREEMENT")));
    // Written with "&" and "<" in the source, shown as written.
    EXPECT_TRUE(text.contains(QStringLiteral("Updates & notices")));
    EXPECT_TRUE(text.contains(QStringLiteral("Lumeri Controls <support@lumericontrols.com>")));
    EXPECT_TRUE(text.contains(QStringLiteral("Lua 5.3")));
}

TEST_F(AboutPages, ShownLicencesFollowTheLinkColourOfANewPalette)
{
    // The palette belongs to the whole application. It is kept here to derive both test palettes
    // from it and to put it back at the end.
    const QPalette original = QApplication::palette();
    const auto none = documents(false, false);
    AboutHelper about(*none, *flavour);
    about.show();
    QCoreApplication::processEvents();
    QPalette red = original;
    red.setColor(QPalette::Link, QColor(0xff, 0x00, 0x00));
    // The first change comes before the licences are shown, the second while they are on screen;
    // the style sheet has to be right in both cases.
    QApplication::setPalette(red);
    QCoreApplication::processEvents();

    about.aboutPage()->cardButtons()[2]->click();
    ASSERT_EQ(about.getCurrentPage(), about.page(AboutHelper::LicencesPage));
    QTextDocument* shown = static_cast<HelperDocumentPage*>(about.getCurrentPage())->view()->browser()->document();
    // The browser shows the very document that licences() owns, not a copy, so the sheet read from
    // it is the one in use.
    EXPECT_EQ(shown, about.licences().document());
    EXPECT_EQ(styleSheetOf(shown),
              "DIV { margin-bottom: 10px; } PRE { white-space: pre-wrap } H3 { color: #ff0000 }");
    QPalette green = original;
    green.setColor(QPalette::Link, QColor(0x00, 0x80, 0x40));
    QApplication::setPalette(green);
    QCoreApplication::processEvents();
    // The link colour is written as hex digits: 0x00, 0x80, 0x40 gives "#008040".
    EXPECT_TRUE(styleSheetOf(shown).endsWith(QStringLiteral("H3 { color: #008040 }"))) << styleSheetOf(shown).toStdString();
    // Applying a new sheet must not lose the text.
    EXPECT_FALSE(shown->isEmpty());
    QApplication::setPalette(original);
    QCoreApplication::processEvents();
}

TEST_F(AboutPages, TheSocialButtonsOpenTheirPagesOnTheDesktop)
{
    // Declared before the dialog, so the handlers are in place before the first click and stay
    // until the dialog is gone.
    OpenedPages desktop;
    const auto none = documents(false, false);
    AboutHelper about(*none, *flavour);
    about.show();
    QCoreApplication::processEvents();
    QWidget* row = about.aboutPage()->socialRow();
    ASSERT_NE(row, nullptr);
    const QList<QToolButton*> buttons = row->findChildren<QToolButton*>();
    ASSERT_EQ(buttons.size(), 3);
    // The clicks below go by index, so the names first make sure which button stands where.
    EXPECT_EQ(buttons[0]->objectName(), "facebook");
    EXPECT_EQ(buttons[1]->objectName(), "instagram");
    EXPECT_EQ(buttons[2]->objectName(), "linked_in");
    for (QToolButton* button : buttons) {
        EXPECT_TRUE(button->autoRaise());
        // The size comes from the style's own metric for tool bars, so the expectation holds under
        // a style with other icon sizes.
        const int side = button->style()->pixelMetric(QStyle::PM_ToolBarIconSize, nullptr, button);
        EXPECT_EQ(button->iconSize(), QSize(side, side));
    }
    QTest::mouseClick(buttons[0], Qt::LeftButton);
    QTest::mouseClick(buttons[2], Qt::LeftButton);
    // Two clicks, two pages: a button that opened its page twice would fail here before the pages
    // are compared.
    ASSERT_EQ(desktop.opened.size(), 2u);
    EXPECT_EQ(desktop.opened[0], flavour->facebookPage);
    EXPECT_EQ(desktop.opened[1], flavour->linkedInPage);
}

TEST(AboutDocuments, TheProgramsOwnNotesAreFound)
{
    AnnouncementDatabase announcements{VersionedSettings::instance()};
    // Without paths the documents look for the notes that come with the program, unlike the
    // fixture's, which are given their paths.
    AboutDocuments documents(announcements);
    EXPECT_TRUE(documents.readme().isAvailable());
    EXPECT_TRUE(documents.newFeatures().isAvailable());
    EXPECT_TRUE(documents.readme().document()->toPlainText().contains(QStringLiteral("Kivorra 2.1.1")));
}

} // namespace AboutHelperTestFile

#include "about_helper_test.moc"
