#pragma once

// The patch page's usage label: how many channels of the universe shown
// the patch uses, beside how many output channels of the project's
// controller it uses of how many it has ("12 of 512 channels on this
// universe · Controller: Used 384 of 512 channels (75%)"), or only the
// controller's used count when it sets no limit. Without a universe shown,
// the controller's figures alone. DALI is counted apart, in addresses, for
// it takes no channels: a DALI bus shown counts its own ("64 of 64
// addresses on this bus"), and once any DALI ballast is patched the label
// ends with the controller's DALI buses ("DALI: 128 of 128 addresses on 2
// buses", over the buses that have patch). Where the page is too narrow for
// the name of what it shows beside the whole count on one line, the label
// is told to stack: the DALI figures go on a line of their own.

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
    // A DALI bus shown.
    static QString busText(int used, int addresses);
    // The controller's DALI buses that have patch.
    static QString daliText(int used, int buses);
    // Both, as the label shows them.
    static QString headerText(const QString& universe, const QString& controller);
    // The controller's count on a line of its own.
    static QString controllerText(const QString& controller);
    // The DALI figures after the others.
    static QString withDali(const QString& text, const QString& dali);

    // The DALI figures on a second line (when there are any; else the
    // controller's count).
    void setStacked(bool stacked);
    bool isStacked() const { return m_stacked; }
    // The width the label needs to show its figures on one line.
    int oneLineWidth() const;

signals:
    // The figures changed: the width they need may have too.
    void figuresChanged();

private:
    PatchUsage& m_usage;
    const PatchModel& m_shown;
    QString m_oneLine;
    bool m_stacked = false;
};
