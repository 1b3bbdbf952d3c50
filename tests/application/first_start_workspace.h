#pragma once

// The workspace at a first start: the window at its first-start size
// (1024 x 768) with a new project shown, and none of the sizes the window
// remembers across runs (the splitter settings named) stored yet.

#include "application/activated_project.h"
#include "pellin_core/settings/versioned_settings.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

namespace AppTest {

class FirstStartWorkspace : public ActivatedProject
{
protected:
    explicit FirstStartWorkspace(QStringList forgotten)
        : m_forgotten(std::move(forgotten))
    {
    }

    bool showsWindow() const override { return true; }
    void SetUp() override
    {
        for (const QString& key : m_forgotten)
            VersionedSettings::instance().remove(key);
        ActivatedProject::SetUp();
        if (HasFatalFailure())
            return;
        engine->gui().resize(1024, 768);
        engine->gui().showWorkspace();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
        QCoreApplication::processEvents();
    }

private:
    QStringList m_forgotten;
};

} // namespace AppTest
