#pragma once

// The properties panel's page while the context's objects are not selected:
// "Nothing is selected", centred, word-wrapped, in the disabled text colour.

#include "pellin_widgets/translatable_widget.h"

#include <QLabel>

class NoSelectionLabel : public TranslatableWidget<QLabel, Ui::NoForm>
{
    Q_OBJECT

public:
    explicit NoSelectionLabel(QWidget* parent = nullptr);
    ~NoSelectionLabel() override;

    void retranslate() override;
};
