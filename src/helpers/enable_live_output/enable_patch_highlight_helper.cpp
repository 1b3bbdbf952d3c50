/*
 * Reuses the live-output helper's pages and navigation unchanged and replaces just the object name
 * and the words.
 */
#include "helpers/enable_live_output/enable_patch_highlight_helper.h"

EnablePatchHighlightHelper::EnablePatchHighlightHelper(NodeController& nodes, LiveOutputManager& manager,
                                                       const NodeKey& key, QWidget* parent)
    : EnableLiveOutputHelper(nodes, manager, key, parent)
{
    setObjectName(QStringLiteral("enablePatchHighlightHelper"));
}

EnableLiveOutputHelper::Texts EnablePatchHighlightHelper::texts() const
{
    // The values are matched to the fields of Texts by position, so their order here must follow
    // the struct's.
    return {tr("Highlight"),
            tr("You must log in to enable the highlighting."),
            tr("Highlight is unavailable."),
            tr("Highlight is not supported via cloud."),
            tr("Highlight is now available."),
            tr("Press Finish to enable highlight.")};
}
