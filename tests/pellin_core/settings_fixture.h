#pragma once

// A settings store of its own per test: QSettings' user folder points into a
// temporary folder, and every store is opened by explicit names.

#include "support/temp_dir.h"

#include <QSettings>
#include <QStandardPaths>
#include <QString>

#include <gtest/gtest.h>

class SettingsFixture : public ::testing::Test
{
protected:
    static constexpr const char* Organisation = "Kivorra Tests";
    static constexpr const char* Application = "Settings";

    void SetUp() override
    {
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
    }

    // The raw store, without the version logic.
    QSettings raw() const { return QSettings(QString::fromLatin1(Organisation), QString::fromLatin1(Application)); }
    QString organisation() const { return QString::fromLatin1(Organisation); }
    QString application() const { return QString::fromLatin1(Application); }

    TestSupport::TempDir m_dir;
};
