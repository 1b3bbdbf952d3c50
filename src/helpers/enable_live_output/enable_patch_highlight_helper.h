#pragma once

// "Highlight": the twin of the live-output helper for highlighting patched
// fixtures on the project's controller; the same pages, checks and
// navigation, in highlighting's words.

#include "helpers/enable_live_output/enable_live_output_helper.h"

class EnablePatchHighlightHelper : public EnableLiveOutputHelper
{
    Q_OBJECT

public:
    EnablePatchHighlightHelper(NodeController& nodes, LiveOutputManager& manager, const NodeKey& key,
                               QWidget* parent = nullptr);

protected:
    Texts texts() const override;
};
