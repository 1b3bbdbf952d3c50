#pragma once

// "Configure Project Features": one page on which the project's optional
// features are switched, each change applied at once; Finish keeps them as
// one undo step, any other way of closing reverts them.

#include "helpers/helper_widget.h"

class GuiFeaturesHelperPage;
class GuiFeaturesManager;
class UndoFramework;

class GuiFeatureHelper : public HelperWidget
{
    Q_OBJECT

public:
    GuiFeatureHelper(GuiFeaturesManager& features, UndoFramework& undo, QWidget* parent = nullptr);
    ~GuiFeatureHelper() override;

    void retranslate() override;
    // Closing without Finish reverts every choice made here, without asking:
    // each was applied where the user saw it.
    bool canCancel() override { return true; }
    // Nor when the window is closed.
    bool hasEdits() const override { return false; }
    GuiFeaturesHelperPage* featuresPage() const { return m_page; }

private:
    GuiFeaturesHelperPage* m_page = nullptr;
};
