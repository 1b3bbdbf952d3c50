#pragma once

// The last page of the outputs helper: the controller's output settings for
// the protocol chosen on the first page, in a vertically scrolling panel.
// The page records its own edits: "Commit" keeps them as one undo step
// "Configure advanced output settings" on the helper's stack, but only while
// the alternate address and mask are valid (otherwise it says why, focuses
// the field and stays); Cancel reverts them after asking. The page is left
// only through those two.

#include "helpers/helper_page.h"
#include "model/core/output_driver_type.h"

class ConfigureOutputsPropertyModel;
class ConfigureOutputsPropertyWidget;
class PatchCache;
class SemiScrollArea;
class UndoFramework;

class ConfigureOutputPropertiesHelperPage : public HelperPage
{
    Q_OBJECT

public:
    ConfigureOutputPropertiesHelperPage(HelperWidget& helper, UndoFramework& undo,
                                        ConfigureOutputsPropertyModel& model, PatchCache& patches);
    ~ConfigureOutputPropertiesHelperPage() override;

    // The protocol whose settings the page shows; the list pages call this
    // before they show themselves, so the settings match the list.
    void setProtocol(OutputDriverType protocol);

    bool canLeave(HelperLeaveReason reason) override;
    void retranslate() override;

    ConfigureOutputsPropertyWidget* propertyWidget() const { return m_widget; }
    SemiScrollArea* scrollArea() const { return m_scrollArea; }

    // The notice for the problem flags of the alternate address; empty for none.
    static QString problemText(unsigned problems);

private:
    // True when the second DMX output carries no patch, or the user agrees to lose it.
    bool confirmMirroring();
    void focusProblem(unsigned problems);

    ConfigureOutputsPropertyModel& m_model;
    PatchCache& m_patches;
    ConfigureOutputsPropertyWidget* m_widget = nullptr;
    SemiScrollArea* m_scrollArea = nullptr;
};
