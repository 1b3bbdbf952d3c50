#pragma once

// The program's command line: developer mode, the language, and (honoured in
// developer mode only) the edition and a theme override; one positional
// project file. Parsing happens in the constructor: help, an unknown option
// or a missing value print their text and end the process, as Qt's parser does.

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>

class QCoreApplication;

class VeskoCommandLineArguments
{
public:
    explicit VeskoCommandLineArguments(QCoreApplication& application);
    // Parses the given arguments (the first is the program) without ending
    // the process; false on a parse error, whose text errorText() holds.
    VeskoCommandLineArguments(const QStringList& arguments, bool* ok);

    bool developerSet() const;
    // With every "-" replaced by "_" ("en-GB" gives "en_GB"); empty when not given.
    QString language() const;
    QString themeOverridePath() const;
    QString flavour() const;
    // The first positional argument; further ones are ignored.
    QString projectFile() const;
    QString errorText() const { return m_parser.errorText(); }
    QString helpText() const { return m_parser.helpText(); }

private:
    VeskoCommandLineArguments();
    void declare();

    QCommandLineOption m_developer;
    QCommandLineOption m_language;
    QCommandLineOption m_flavour;
    QCommandLineOption m_themeOverride;
    QCommandLineParser m_parser;
};
