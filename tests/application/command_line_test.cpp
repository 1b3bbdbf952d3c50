/*
 * Feeds argument lists to VeskoCommandLineArguments and checks what it parsed, its ok flag, its
 * error text and its help text. A table covers the accepted forms, while separate tests cover
 * refused input and which options the help names. Every list starts with a program name, because
 * parsing begins at the second entry.
 */
#include "appengine/app/vesko_command_line_arguments.h"

#include <gtest/gtest.h>

namespace CommandLineTestFile {

// One accepted command line and what each getter must return for it. An empty string means that
// the option or the project was not given. Hyphens in a language tag come back as underscores, so
// "en-GB" is expected as "en_GB".
struct ParseCase
{
    QStringList arguments;
    bool developer;
    const char* language;
    const char* flavour;
    const char* theme;
    const char* project;
};

TEST(CommandLine, OptionsAndThePositionalProject)
{
    const ParseCase cases[] = {
        {{}, false, "", "", "", ""},
        {{"-d"}, true, "", "", "", ""},
        {{"--developer"}, true, "", "", "", ""},
        {{"--lang", "en-GB"}, false, "en_GB", "", "", ""},
        {{"--lang=de-CH-1996"}, false, "de_CH_1996", "", "", ""},
        // Parsed without developer mode; the edition choice and the theme ignore them.
        {{"--flavour", "brisad", "--theme_rcc", "/tmp/t.rcc"}, false, "", "brisad", "/tmp/t.rcc", ""},
        {{"-f", "ostova", "-d"}, true, "", "ostova", "", ""},
        {{"first.kvproj", "second.kvproj"}, false, "", "", "", "first.kvproj"},
        {{"-d", "--", "-odd name.kvproj"}, true, "", "", "", "-odd name.kvproj"},
    };
    for (const ParseCase& c : cases) {
        // Starts as the opposite of the expected result, so a constructor that leaves the flag
        // untouched fails the test.
        bool ok = false;
        const VeskoCommandLineArguments arguments(QStringList{QStringLiteral("kivorra")} + c.arguments, &ok);
        const std::string context = c.arguments.join(' ').toStdString();
        ASSERT_TRUE(ok) << context << ": " << arguments.errorText().toStdString();
        EXPECT_EQ(arguments.developerSet(), c.developer) << context;
        EXPECT_EQ(arguments.language(), QString::fromLatin1(c.language)) << context;
        EXPECT_EQ(arguments.flavour(), QString::fromLatin1(c.flavour)) << context;
        EXPECT_EQ(arguments.themeOverridePath(), QString::fromLatin1(c.theme)) << context;
        EXPECT_EQ(arguments.projectFile(), QString::fromLatin1(c.project)) << context;
    }
}

TEST(CommandLine, ErrorsAreReported)
{
    for (const QStringList& bad : {QStringList{"--lang"}, QStringList{"--flavour"}, QStringList{"--nonsense"}}) {
        // Starts true for the same reason: the constructor itself has to clear it.
        bool ok = true;
        const VeskoCommandLineArguments arguments(QStringList{QStringLiteral("kivorra")} + bad, &ok);
        EXPECT_FALSE(ok) << bad.join(' ').toStdString();
        EXPECT_FALSE(arguments.errorText().isEmpty());
    }
}

TEST(CommandLine, HelpListsTheDeveloperAndLanguageOptionsOnly)
{
    bool ok = false;
    // The help can be asked for after an ordinary parse; no help option has to be passed.
    const VeskoCommandLineArguments arguments(QStringList{QStringLiteral("kivorra")}, &ok);
    const QString help = arguments.helpText();
    EXPECT_TRUE(help.contains(QStringLiteral("--developer"))) << help.toStdString();
    EXPECT_TRUE(help.contains(QStringLiteral("--lang <tag>")));
    EXPECT_TRUE(help.contains(QStringLiteral("project")));
    EXPECT_FALSE(help.contains(QStringLiteral("flavour")));
    EXPECT_FALSE(help.contains(QStringLiteral("theme_rcc")));
}

} // namespace CommandLineTestFile
