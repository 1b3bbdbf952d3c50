#pragma once

// Whether the discovered devices keep the universe's present patch or
// replace it.

#include "helpers/helper_menu_page.h"

class RdmDiscoveryHelperModel;

class ExistingPatchPage : public HelperMenuPage
{
    Q_OBJECT

public:
    enum class Option : int
    {
        KeepPatch = 0,
        DiscardPatch = 1,
    };
    Q_ENUM(Option)

    ExistingPatchPage(HelperWidget& helper, RdmDiscoveryHelperModel& model);

    void retranslate() override;

private:
    RdmDiscoveryHelperModel& m_model;
};
