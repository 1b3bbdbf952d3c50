#pragma once

// The card the processor selection shows instead of the list when something
// is missing: no online controller (that wins) or no processor listed.
// Hidden while nothing is missing.

#include "style/card_label.h"

#include <QIcon>
#include <QSize>

class MissingHardwareCardLabel : public CardLabel
{
    Q_OBJECT

public:
    explicit MissingHardwareCardLabel(QWidget* parent = nullptr);

    void updateContents();

    bool controllerMissing = false;
    bool processorsMissing = false;

protected:
    bool event(QEvent* event) override;
    void initCardStyleOption(CardStyle& card) const override;

private:
    void loadIcon();

    QIcon m_icon;
    QSize m_iconSize;
};
