#pragma once

// Sets the default QLocale for one test and restores the previous one, so
// that week starts and day names do not depend on the machine.

#include <QLocale>

class ScopedDefaultLocale
{
public:
    explicit ScopedDefaultLocale(const QLocale& locale) : m_previous(QLocale()) { QLocale::setDefault(locale); }
    ~ScopedDefaultLocale() { QLocale::setDefault(m_previous); }
    ScopedDefaultLocale(const ScopedDefaultLocale&) = delete;
    ScopedDefaultLocale& operator=(const ScopedDefaultLocale&) = delete;

    // The United States start their weeks on Sunday, Britain on Monday.
    static QLocale sundayFirst() { return QLocale(QLocale::English, QLocale::UnitedStates); }
    static QLocale mondayFirst() { return QLocale(QLocale::English, QLocale::UnitedKingdom); }

private:
    QLocale m_previous;
};
