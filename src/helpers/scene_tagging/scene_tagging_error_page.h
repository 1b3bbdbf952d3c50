#pragma once

// What the scene-tagging helper shows when there is nothing to tag: no
// scenes, or no tags to give them.

#include "helpers/helper_page.h"

class SceneTaggingHelperEngine;
class VeskoHeaderLabel;

class SceneTaggingErrorPage : public HelperPage
{
    Q_OBJECT

public:
    SceneTaggingErrorPage(SceneTaggingHelperEngine& engine, HelperWidget& helper);

    void retranslate() override;
    VeskoHeaderLabel* header() const { return m_header; }

private:
    SceneTaggingHelperEngine& m_engine;
    VeskoHeaderLabel* m_header;
};
