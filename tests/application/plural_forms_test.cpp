#include "appengine/app/application_translator.h"
#include "dali/dali_discovery_report.h"
#include "text_utils/text_utils.h"

#include <QCoreApplication>
#include <QLocale>
#include <QString>
#include <QTranslator>

#include <gtest/gtest.h>

namespace PluralFormsTestFile {

struct Case
{
    const char* context;
    const char* source;
    int n;
    const char* expected;
};

// Texts as their call sites translate them, among them the irregular plurals
// and the contexts lupdate cannot read (helpers that call translate(), counts
// it does not recognise).
const Case cases[] = {
    {"SelectProtocolHelperPage", "%n universe(s)", 0, "0 universes"},
    {"SelectProtocolHelperPage", "%n universe(s)", 1, "1 universe"},
    {"SelectProtocolHelperPage", "%n universe(s)", 2, "2 universes"},
    {"AddDiscoveredKinetOutputsPage", "%n KiNET power supply(s) discovered.", 1, "1 KiNET power supply discovered."},
    {"AddDiscoveredKinetOutputsPage", "%n KiNET power supply(s) discovered.", 2, "2 KiNET power supplies discovered."},
    {"DiscoverKinetOutputsPage", "%n KiNET power supplies discovered.", 1, "1 KiNET power supply discovered."},
    {"DiscoverKinetOutputsPage", "%n KiNET power supplies discovered.", 0, "0 KiNET power supplies discovered."},
    {"RdmDiscoveryProgressPage", "%n device(s) discovered.", 1, "1 device discovered."},
    {"QWidget", "%n of them is/are in all of the groups.", 1, "1 of them is in all of the groups."},
    {"QWidget", "%n of them is/are in all of the groups.", 2, "2 of them are in all of the groups."},
    {"TarnelOperations", "You can only add %n more piece(s) of media in this project.", 1,
     "You can only add 1 more piece of media in this project."},
    {"TarnelOperations", "You can only add %n more piece(s) of media in this project.", 2,
     "You can only add 2 more pieces of media in this project."},
    {"QObject", "You can only create %n more group(s) in this project.", 1,
     "You can only create 1 more group in this project."},
    {"IntegrationMetaData", "There are %n mapping(s).", 0, "There are 0 mappings."},
    {"IntegrationMetaData", "There are %n mapping(s).", 1, "There is 1 mapping."},
    {"ImportMediaClipCommand",
     "%n file(s) could not be imported: they are not media files, are empty or cannot be read.", 1,
     "1 file could not be imported: it is not a media file, is empty or cannot be read."},
    {"VeskoOperations", "You can only create %n more eDMX output(s) in this project.", 2,
     "You can only create 2 more eDMX outputs in this project."},
    {"Scheduling::EventSummaryModel", "%n minute(s) before %1", 1, "1 minute before %1"},
    {"Scheduling::EventSummaryModel", "Every %n day(s)", 1, "Every day"},
    {"Scheduling::EventSummaryModel", "Every %n day(s)", 3, "Every 3 days"},
    {"PatchUsageWidget", "Used %n channel(s)", 1, "Used 1 channel"},
    {"DeletionQuestion", "%n event(s)", 1, "1 event"},
    {"DeletionQuestion", "%n event(s)", 3, "3 events"},
    {"DeletionQuestion", "%n interaction(s)", 1, "1 interaction"},
    {"DeletionQuestion", "%n interaction(s)", 2, "2 interactions"},
    {"DeletionQuestion", "%n scene(s)", 2, "2 scenes"},
    {"DeletionQuestion", "%n space(s)", 2, "2 spaces"},
    {"TagSetsPage", "%n tag set(s)", 2, "2 tag sets"},
    {"PatchReplaceQuestion", "These addresses are in use: patching here unpatches %n fixture(s): %1.", 1,
     "These addresses are in use: patching here unpatches 1 fixture: %1."},
    {"PatchReplaceQuestion", "These addresses are in use: patching here unpatches %n fixture(s): %1.", 25,
     "These addresses are in use: patching here unpatches 25 fixtures: %1."},
    {"Commands", "%n fixture(s) patched to %1 (%2).", 1, "1 fixture is patched to %1 (%2)."},
    {"UniverseHelperPage", "Delete the output and unpatch %n fixture(s)?", 1,
     "Delete the output and unpatch the fixture?"},
    {"UniverseHelperPage", "Delete the %1 outputs and unpatch %n fixture(s)?", 4,
     "Delete the %1 outputs and unpatch the 4 fixtures?"},
    {"KinetOutputsPage", "Delete the power supply and unpatch %n fixture(s)?", 1,
     "Delete the power supply and unpatch the fixture?"},
    {"KinetOutputsPage", "Delete the %1 power supplies and unpatch %n fixture(s)?", 2,
     "Delete the %1 power supplies and unpatch the 2 fixtures?"},
};

// The default locale stands for the system's language; restored afterwards.
class SystemLanguage
{
public:
    explicit SystemLanguage(const QLocale& locale) { QLocale::setDefault(locale); }
    ~SystemLanguage() { QLocale::setDefault(m_previous); }

private:
    QLocale m_previous;
};

class InstalledTranslator
{
public:
    explicit InstalledTranslator(QTranslator& translator)
        : m_translator(translator)
    {
        QCoreApplication::installTranslator(&m_translator);
    }
    ~InstalledTranslator() { QCoreApplication::removeTranslator(&m_translator); }

private:
    QTranslator& m_translator;
};

// The catalogue as the program loads it: from the language preference, else
// the system's language, else British English; a user whose system speaks
// another language gets the English forms too.
TEST(Translations, TextsWithACountReadAsEnglishForEveryCount)
{
    struct Language
    {
        const char* preference;
        QLocale system;
    } languages[] = {
        {"", QLocale(QLocale::French, QLocale::France)},
        {"", QLocale(QLocale::English, QLocale::UnitedStates)},
        {"en_GB", QLocale(QLocale::German, QLocale::Germany)},
    };
    for (const Language& language : languages) {
        const SystemLanguage system(language.system);
        QTranslator translator;
        ASSERT_TRUE(loadApplicationTranslator(translator, QString::fromLatin1(language.preference)))
            << language.system.name().toStdString();
        const InstalledTranslator installed(translator);
        for (const Case& c : cases) {
            EXPECT_EQ(QCoreApplication::translate(c.context, c.source, nullptr, c.n).toStdString(), c.expected)
                << c.context << ": " << c.source << ", n = " << c.n << ", system "
                << language.system.name().toStdString();
        }
    }
}

// The capacity messages build their sentence from a phrase and a noun of
// each kind: the source texts keep their old typos ("the universes(s)",
// "the fixture personalities." that ended the sentence in two stops), so the
// catalogue gives what a user reads, for one and for many.
TEST(Translations, CapacityMessagesReadAsEnglish)
{
    QTranslator translator;
    ASSERT_TRUE(loadApplicationTranslator(translator, QString()));
    const InstalledTranslator installed(translator);
    struct Shortage
    {
        std::uint32_t kind;
        std::uint64_t wanted;
        const char* expected;
    } shortages[] = {
        {34, 1, "There is insufficient capacity to create the fixture personality."},
        {34, 3, "There is insufficient capacity to create the fixture personalities."},
        {20, 2, "There is insufficient capacity to create the remote devices."},
        {30, 1, "There is insufficient capacity to create the universe."},
        {21, 5, "There is insufficient capacity to create the power supplies."},
        {57, 2, "There is insufficient capacity to create the eDMX pass-through buses."},
    };
    for (const Shortage& c : shortages)
        EXPECT_EQ(TextUtils::capacityShortageText(c.kind, c.wanted).toStdString(), c.expected) << c.kind;
    struct Remaining
    {
        std::uint32_t kind;
        std::uint64_t free;
        const char* expected;
    } remaining[] = {
        {2, 1, "You can only create 1 more fixture in this project."},
        {2, 4, "You can only create 4 more fixtures in this project."},
        {2, 0, "You cannot create any more fixtures in this project."},
        {21, 1, "You can only create 1 more power supply in this project."},
        {34, 2, "You can only create 2 more fixture personalities in this project."},
    };
    for (const Remaining& c : remaining)
        EXPECT_EQ(TextUtils::capacityRemainingText(c.kind, c.free).toStdString(), c.expected) << c.kind;
}

// A language asked for that the program has no texts in (--lang de-DE, a tag
// made up) is named with the language its texts are in instead and the
// formats it uses, the language's own (the system's for a tag that names
// none); English of any country has its texts and says nothing. Whatever
// the system's language.
TEST(Translations, ALanguageWithoutTextsIsNamedWithTheOneUsedInstead)
{
    struct Case
    {
        const char* asked;
        const char* notice; // empty: none
    } cases[] = {
        {"de-DE", "The program has no texts in the language \u201cde-DE\u201d: its texts are in English (United "
                  "Kingdom), its formats those of German (Germany)."},
        {"fr-FR", "The program has no texts in the language \u201cfr-FR\u201d: its texts are in English (United "
                  "Kingdom), its formats those of French (France)."},
        {"en-GB", ""},
        {"en-US", ""},
        {"en-AU", ""},
    };
    for (const QLocale& system :
         {QLocale(QLocale::French, QLocale::France), QLocale(QLocale::English, QLocale::UnitedKingdom)}) {
        const SystemLanguage language(system);
        for (const Case& c : cases) {
            QTranslator translator;
            loadApplicationTranslator(translator, QString::fromLatin1(c.asked));
            EXPECT_EQ(unknownLanguageNotice(QString::fromLatin1(c.asked), translator).toStdString(), c.notice)
                << c.asked << ", system " << system.name().toStdString();
        }
        QTranslator translator;
        loadApplicationTranslator(translator, QStringLiteral("qq-made-up"));
        EXPECT_EQ(unknownLanguageNotice(QStringLiteral("qq-made-up"), translator),
                  QStringLiteral("The program has no texts in the language \u201cqq-made-up\u201d: its texts are in "
                                 "English (United Kingdom), its formats those of %1 (%2).")
                      .arg(QLocale::languageToString(QLocale::system().language()),
                           QLocale::territoryToString(QLocale::system().territory())));
    }
}

// The log's line names the texts' language and the formats' locale apart:
// American formats with the English texts.
TEST(Translations, TheLanguageLineNamesTheTextsAndTheFormats)
{
    QTranslator translator;
    ASSERT_TRUE(loadApplicationTranslator(translator, QStringLiteral("en-US")));
    EXPECT_EQ(languageInUseLine(translator, QLocale(QStringLiteral("en_US"))).toStdString(),
              "The program's texts are in en_GB (English), its formats those of en_US (English (United States))");
    EXPECT_EQ(languageInUseLine(translator, QLocale(QStringLiteral("de_DE"))).toStdString(),
              "The program's texts are in en_GB (English), its formats those of de_DE (German (Germany))");
    EXPECT_EQ(languageInUseLine(QTranslator(), QLocale(QStringLiteral("en_GB"))).toStdString(),
              "The program's texts are in en_US (English), its formats those of en_GB (English (United Kingdom))");
}

// The language chooses the formats as well as the texts: de-DE and fr-FR a
// decimal comma, en-GB and en-US a decimal point, whatever the system's;
// none, or a tag that names no language, leaves the system's.
TEST(Translations, TheChosenLanguageChoosesTheNumberFormats)
{
    struct Case
    {
        const char* language;
        const char* decimalSign;
    } cases[] = {{"de-DE", ","}, {"fr_FR", ","}, {"en-GB", "."}, {"en-US", "."}};
    for (const QLocale& system :
         {QLocale(QLocale::French, QLocale::France), QLocale(QLocale::English, QLocale::UnitedKingdom)}) {
        const SystemLanguage language(system);
        for (const Case& c : cases) {
            {
                const SystemLanguage chosen(QLocale::c());
                applyLanguageFormats(QString::fromLatin1(c.language));
                EXPECT_EQ(QLocale().decimalPoint().toStdString(), c.decimalSign) << c.language;
            }
            EXPECT_EQ(formatLocaleFor(QString::fromLatin1(c.language)).decimalPoint().toStdString(), c.decimalSign);
        }
        EXPECT_EQ(formatLocaleFor(QString()), QLocale::system());
        EXPECT_EQ(formatLocaleFor(QStringLiteral("qq-made-up")), QLocale::system());
    }
}

// A system whose language the program has no texts in is told as --lang is;
// English and the C locale are not.
TEST(Translations, ASystemLanguageWithoutTextsIsNamedToo)
{
    QTranslator translator;
    ASSERT_TRUE(loadApplicationTranslator(translator, QStringLiteral("en_GB")));
    EXPECT_EQ(systemLanguageNotice(QLocale(QStringLiteral("de_DE")), translator).toStdString(),
              "The program has no texts in the language \u201cde-DE\u201d: its texts are in English (United Kingdom), "
              "its formats those of German (Germany).");
    EXPECT_EQ(systemLanguageNotice(QLocale(QStringLiteral("fr_FR")), translator).toStdString(),
              "The program has no texts in the language \u201cfr-FR\u201d: its texts are in English (United Kingdom), "
              "its formats those of French (France).");
    EXPECT_TRUE(systemLanguageNotice(QLocale(QStringLiteral("en_US")), translator).isEmpty());
    EXPECT_TRUE(systemLanguageNotice(QLocale::c(), translator).isEmpty());
}

// Texts made by a helper that calls translate() read as English only when
// the helper's context is the one lupdate gave them in the catalogue: the
// discovery report's counts read "63 ballast(s)" on screen while the
// catalogue held their forms under another context.
TEST(Translations, TheDaliDiscoveryReportsCountsReadAsEnglish)
{
    QTranslator translator;
    ASSERT_TRUE(loadApplicationTranslator(translator, QString()));
    const InstalledTranslator installed(translator);
    Dali::DiscoveryReport report;
    report.addressed = 63;
    report.unaddressed = 1;
    const QString text = Dali::discoveryText(report);
    EXPECT_TRUE(text.contains(QStringLiteral("63 ballasts answer at a short address of their own.")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("1 ballast answers without a short address."))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("(s)"))) << text.toStdString();
}

} // namespace PluralFormsTestFile
