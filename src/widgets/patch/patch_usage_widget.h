#pragma once

// The patch page's usage label: how many output channels of the project's
// controller the patch uses, of how many it has ("Used 384 of 512 channels
// (75%)"), or only the used count when the controller sets no limit.

#include "pellin_widgets/translatable_widget.h"

#include <QLabel>

class PatchUsage;

class PatchUsageWidget : public TranslatableWidget<QLabel, Ui::NoForm>
{
    Q_OBJECT

public:
    explicit PatchUsageWidget(PatchUsage& usage, QWidget* parent = nullptr);
    ~PatchUsageWidget() override;

    void retranslate() override;
    void updateText();
    // The text for the figures (capacity 0: no limit).
    static QString usageText(int used, int capacity);

private:
    PatchUsage& m_usage;
};
