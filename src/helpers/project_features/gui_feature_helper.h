#pragma once

// "Configure Project Features": one page on which the project's optional
// features are switched, each change applied at once.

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
    GuiFeaturesHelperPage* featuresPage() const { return m_page; }

private:
    GuiFeaturesHelperPage* m_page = nullptr;
};
