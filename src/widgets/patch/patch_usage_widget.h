#pragma once

// The patch page's usage label: how many channels of the universe shown
// the patch uses, beside how many output channels of the project's
// controller it uses of how many it has ("12 of 512 channels on this
// universe · Controller: Used 384 of 512 channels (75%)"), or only the
// controller's used count when it sets no limit. Without a universe shown,
// the controller's figures alone.

#include "pellin_widgets/translatable_widget.h"

#include <QLabel>

class PatchModel;
class PatchUsage;

class PatchUsageWidget : public TranslatableWidget<QLabel, Ui::NoForm>
{
    Q_OBJECT

public:
    PatchUsageWidget(PatchUsage& usage, const PatchModel& shown, QWidget* parent = nullptr);
    ~PatchUsageWidget() override;

    void retranslate() override;
    void updateText();
    // The controller's figures (capacity 0: no limit).
    static QString usageText(int used, int capacity);
    // The shown universe's figures.
    static QString universeText(int used, int channels);
    // Both, as the label shows them.
    static QString headerText(const QString& universe, const QString& controller);

private:
    PatchUsage& m_usage;
    const PatchModel& m_shown;
};
