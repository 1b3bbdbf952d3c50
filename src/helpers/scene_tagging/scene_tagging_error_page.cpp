/*
 * Stacks one header label above empty space and words it by asking the engine whether its scene
 * list has rows.
 */
#include "helpers/scene_tagging/scene_tagging_error_page.h"

#include "helpers/helper_widget.h"
#include "helpers/scene_tagging/scene_tagging_helper_engine.h"
#include "style/vesko_header_label.h"

#include <QVBoxLayout>

SceneTaggingErrorPage::SceneTaggingErrorPage(SceneTaggingHelperEngine& engine, HelperWidget& helper)
    : HelperPage(helper)
    , m_engine(engine)
    , m_header(new VeskoHeaderLabel(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addStretch(1);
    retranslate();
}

void SceneTaggingErrorPage::retranslate()
{
    m_header->setTitle(tr("Scene tagging is not available."));
    // The helper makes this page when scenes or tags are missing, so if scenes are there it must
    // be the tags that are not.
    m_header->setSubtitle(m_engine.hasScenes() ? tr("There are no tags in the project.")
                                               : tr("There are no scenes to tag in the project."));
}
