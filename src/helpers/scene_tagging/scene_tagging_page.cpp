/*
 * Gives the page an undo manager of its own on top of the application's undo framework and lets it
 * decide whether the page is complete. Each move of that undo stack is passed on as a validity
 * change, so undoing the last toggle makes the page incomplete again.
 */
#include "helpers/scene_tagging/scene_tagging_page.h"

#include "helpers/helper_undo_manager.h"
#include "helpers/helper_widget.h"
#include "helpers/scene_tagging/scene_tagging_helper_engine.h"
#include "helpers/scene_tagging/scene_tagging_widget.h"

#include <QUndoStack>
#include <QVBoxLayout>

#include <memory>

SceneTaggingPage::SceneTaggingPage(SceneTaggingHelperEngine& engine, HelperWidget& helper)
    : HelperPage(std::make_unique<HelperUndoManager>(engine.services().undo), helper)
    , m_widget(new SceneTaggingWidget(engine, this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_widget);
    setFocusProxy(m_widget);
    connect(&undoManager()->stack(), &QUndoStack::indexChanged, this, &HelperPage::validityChanged);
}

bool SceneTaggingPage::isComplete() const
{
    return undoManager()->canUndo();
}

bool SceneTaggingPage::canLeave(HelperLeaveReason reason)
{
    // Cancel asks through the helper ("Discard all changes made?").
    if (reason == HelperLeaveReason::Finish)
        return undoManager()->canUndo();
    return true;
}
