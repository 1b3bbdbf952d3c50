/*
 * Decides once, at construction, which of two pages to show: the tagging page if the engine has
 * scenes and tags, otherwise the error page. One page pointer is set and the other stays null, and
 * the finish button's wording follows from that. The engine is built first, because the choice
 * depends on it and both pages keep a reference to it.
 */
#include "helpers/scene_tagging/scene_tagging_helper.h"

#include "helpers/scene_tagging/scene_tagging_error_page.h"
#include "helpers/scene_tagging/scene_tagging_helper_engine.h"
#include "helpers/scene_tagging/scene_tagging_page.h"

SceneTaggingHelper::SceneTaggingHelper(int context, const SceneTaggingServices& services, QWidget* parent)
    : HelperWidget(parent)
    , m_context(context)
    , m_engine(std::make_unique<SceneTaggingHelperEngine>(context, services))
{
    if (m_engine->isAvailable()) {
        setContentFraction(0.75);
        m_page = new SceneTaggingPage(*m_engine, *this);
        addPage(TaggingPageId, m_page);
        m_page->setButtonMask(HelperNavigation::Finish | HelperNavigation::Cancel);
        retranslate();
        goToPage(TaggingPageId);
    } else {
        m_errorPage = new SceneTaggingErrorPage(*m_engine, *this);
        addPage(ErrorPageId, m_errorPage);
        m_errorPage->setButtonMask(HelperNavigation::Finish);
        retranslate();
        goToPage(ErrorPageId);
    }
}

// Defined here, where the engine's type is complete: the header only declares it, and unique_ptr
// needs the full type to delete it.
SceneTaggingHelper::~SceneTaggingHelper() = default;

void SceneTaggingHelper::retranslate()
{
    setWindowTitle(tr("Tag Scenes"));
    setTitle(tr("Tag Scenes"));
    HelperWidget::retranslate();
}

QString SceneTaggingHelper::finishButtonText() const
{
    return m_page ? tr("Commit") : tr("Close");
}

QSize SceneTaggingHelper::contentSizeHint() const
{
    return {900, 600};
}
