#pragma once

// The program's English catalogue installed for one test, as the program
// installs it at start, so that texts with a count read "1 event" and
// "3 events"; removed again when the test ends.

#include "appengine/app/application_translator.h"

#include <QCoreApplication>
#include <QTranslator>

namespace AppTest {

class EnglishCatalogue
{
public:
    EnglishCatalogue()
    {
        m_loaded = loadApplicationTranslator(m_translator, QStringLiteral("en_GB"));
        if (m_loaded)
            QCoreApplication::installTranslator(&m_translator);
    }
    ~EnglishCatalogue()
    {
        if (m_loaded)
            QCoreApplication::removeTranslator(&m_translator);
    }
    EnglishCatalogue(const EnglishCatalogue&) = delete;
    EnglishCatalogue& operator=(const EnglishCatalogue&) = delete;

    bool isLoaded() const { return m_loaded; }

private:
    QTranslator m_translator;
    bool m_loaded = false;
};

} // namespace AppTest
