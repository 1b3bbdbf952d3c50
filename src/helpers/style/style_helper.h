#pragma once

// The widget gallery of developer mode: the common controls in every state
// they have (enabled, disabled, checked, with and without text), laid out
// together so that a theme can be checked at a glance. It runs in the
// helper frame itself, so the frame's own buttons are checked with it.

#include "helpers/helper_widget.h"

class StyleHelper : public HelperWidget
{
    Q_OBJECT

public:
    explicit StyleHelper(QWidget* parent = nullptr);
    ~StyleHelper() override;

    QString finishButtonText() const override;
};
