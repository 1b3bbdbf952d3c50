#pragma once

// The widget gallery of developer mode: the common controls in every state
// they have (enabled, disabled, checked, with and without text), laid out
// together so that a theme can be checked at a glance.

#include <QDialog>

class StyleHelper : public QDialog
{
    Q_OBJECT

public:
    explicit StyleHelper(QWidget* parent = nullptr);
    ~StyleHelper() override;
};
