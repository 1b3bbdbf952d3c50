#pragma once

// The scene-tagging page: the scenes and the tag chips. Its toggles are
// recorded on their own: Commit keeps them as one undo step and is offered
// only once something was toggled; Cancel reverts them after a question.

#include "helpers/helper_page.h"

class SceneTaggingHelperEngine;
class SceneTaggingWidget;

class SceneTaggingPage : public HelperPage
{
    Q_OBJECT

public:
    SceneTaggingPage(SceneTaggingHelperEngine& engine, HelperWidget& helper);

    bool isComplete() const override;
    bool canLeave(HelperLeaveReason reason) override;
    SceneTaggingWidget* widget() const { return m_widget; }

private:
    SceneTaggingWidget* m_widget;
};
