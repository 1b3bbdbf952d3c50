#pragma once

// A scene-editor project (static_scene_project.h or one built on it) in the
// shown main window, laid out as the user has it with the browser and the
// tools visible; the scene editor's questions are answered with Discard.

#include "appengine/services/vesko_preferences.h"
#include "editors/scene_editor.h"
#include "widgets/scene/scene_editor_context_widget.h"
#include "widgets/scene/static_scene_context_widget.h"

#include <QApplication>
#include <QSplitter>
#include <QTest>

namespace AppTest {

template <class Project>
class SceneEditorWindow : public Project
{
protected:
    bool showsWindow() const override { return true; }
    void SetUp() override
    {
        Project::SetUp();
        if (this->HasFatalFailure())
            return;
        this->scenes().setPrompt([](SceneEditor::Question) { return SceneEditor::Answer::Discard; });
        this->engine->services().preferences().actionFor(VeskoPreferences::BrowserVisible)->setChecked(true);
        this->engine->services().preferences().actionFor(VeskoPreferences::ToolsVisible)->setChecked(true);
        this->engine->gui().showWorkspace();
        QApplication::setActiveWindow(&this->engine->gui());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&this->engine->gui()));
        this->settle();
    }
    void TearDown() override
    {
        if (this->engine)
            this->scenes().setPrompt({});
        Project::TearDown();
    }
    StaticSceneContextWidget* context() const
    {
        return this->engine->gui().sceneEditorContext()->staticSceneContext();
    }
    // The splitter between the plan and the context area, which the user
    // drags to see the cards whole.
    QSplitter* contextSplitter() const
    {
        for (QWidget* w = context(); w; w = w->parentWidget()) {
            auto* candidate = qobject_cast<QSplitter*>(w->parentWidget());
            if (candidate && candidate->orientation() == Qt::Vertical)
                return candidate;
        }
        return nullptr;
    }
};

} // namespace AppTest
