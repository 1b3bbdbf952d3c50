#pragma once

// The scene-tagging helper ("Tag Scenes"): the project's scenes, narrowed
// to a space, against the tags of its tag sets; a click on a tag toggles it
// on the selected scenes. Commit keeps the toggles as one undo step, Cancel
// reverts them. Without scenes or tags it explains why nothing can be done.

#include "helpers/helper_widget.h"
#include "helpers/scene_tagging/scene_tagging_services.h"

#include <memory>

class SceneTaggingErrorPage;
class SceneTaggingHelperEngine;
class SceneTaggingPage;

class SceneTaggingHelper : public HelperWidget
{
    Q_OBJECT

public:
    enum Page : HelperPageId
    {
        ErrorPageId = 0,
        TaggingPageId = 1,
    };

    // The context is the array it was opened from: 48 scenes, 45 spaces, -1 neither.
    SceneTaggingHelper(int context, const SceneTaggingServices& services, QWidget* parent = nullptr);
    ~SceneTaggingHelper() override;

    void retranslate() override;
    QString finishButtonText() const override;
    QSize contentSizeHint() const override;
    // Its error page only says why there is nothing to tag.
    bool finishOnlyCloses() const override { return m_page == nullptr; }

    SceneTaggingHelperEngine& engine() const { return *m_engine; }
    int context() const { return m_context; }
    // Null when tagging is not available.
    SceneTaggingPage* taggingPage() const { return m_page; }
    // Null when tagging is available.
    SceneTaggingErrorPage* errorPage() const { return m_errorPage; }

private:
    int m_context = -1;
    std::unique_ptr<SceneTaggingHelperEngine> m_engine;
    SceneTaggingPage* m_page = nullptr;
    SceneTaggingErrorPage* m_errorPage = nullptr;
};
