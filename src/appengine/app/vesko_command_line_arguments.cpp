/*
 * Declares the program's options and turns what the user typed into plain values. Both public
 * constructors first run the private one, which registers the options with Qt's parser, and parse
 * afterwards; the getters query that parser and store nothing themselves. The hidden options are
 * returned whether or not developer mode is set, so a caller that ties them to it has to ask
 * developerSet() too.
 */
#include "appengine/app/vesko_command_line_arguments.h"

#include <QCoreApplication>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("VeskoCommandLineArguments", text);
}

QCommandLineOption hidden(QCommandLineOption option)
{
    // Affects the help text only; the parser still accepts the option.
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    return option;
}

} // namespace

VeskoCommandLineArguments::VeskoCommandLineArguments()
    : m_developer(QStringList{QStringLiteral("d"), QStringLiteral("developer")}, tr("Enable developer mode."))
    , m_language(QStringLiteral("lang"), tr("An IETF BCP 47 language tag e.g. en-GB."), QStringLiteral("tag"))
    , m_flavour(hidden(QCommandLineOption(QStringList{QStringLiteral("f"), QStringLiteral("flavour")},
                                          tr("Enable flavour <flavour>."), QStringLiteral("flavour"))))
    , m_themeOverride(hidden(QCommandLineOption(QStringLiteral("theme_rcc"), tr("<path> to theme override RCC file."),
                                                QStringLiteral("path"))))
{
    declare();
}

VeskoCommandLineArguments::VeskoCommandLineArguments(QCoreApplication& application) : VeskoCommandLineArguments()
{
    m_parser.process(application);
}

VeskoCommandLineArguments::VeskoCommandLineArguments(const QStringList& arguments, bool* ok)
    : VeskoCommandLineArguments()
{
    // parse() returns on an error, where process() would end the program; ok may be null when the
    // caller does not need the result.
    const bool parsed = m_parser.parse(arguments);
    if (ok)
        *ok = parsed;
}

void VeskoCommandLineArguments::declare()
{
    // Has to happen before parsing, since the parser treats an option it was not given as unknown.
    m_parser.addHelpOption();
    m_parser.addPositionalArgument(QStringLiteral("project"), tr("Project file to open."));
    m_parser.addOptions({m_developer, m_language, m_flavour, m_themeOverride});
}

bool VeskoCommandLineArguments::developerSet() const
{
    return m_parser.isSet(m_developer);
}

QString VeskoCommandLineArguments::language() const
{
    if (!m_parser.isSet(m_language))
        return {};
    QString value = m_parser.value(m_language);
    return value.replace(QLatin1Char('-'), QLatin1Char('_'));
}

QString VeskoCommandLineArguments::themeOverridePath() const
{
    return m_parser.isSet(m_themeOverride) ? m_parser.value(m_themeOverride) : QString();
}

QString VeskoCommandLineArguments::flavour() const
{
    // The option has no default value, so this is empty when it was not given.
    return m_parser.value(m_flavour);
}

QString VeskoCommandLineArguments::projectFile() const
{
    const QStringList positional = m_parser.positionalArguments();
    return positional.isEmpty() ? QString() : positional.first();
}
