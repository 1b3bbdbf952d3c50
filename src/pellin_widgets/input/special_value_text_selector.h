#pragma once

// Makes a click into a spin box that shows its special-value text (a word such
// as "Auto" for no value) select the whole text, so typing replaces the word
// instead of editing inside it. Lives as the spin box's child.

#include <QObject>

class QAbstractSpinBox;
class QLineEdit;

class SpecialValueTextSelector : public QObject
{
public:
    explicit SpecialValueTextSelector(QAbstractSpinBox* spinBox);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAbstractSpinBox* m_spinBox;
    QLineEdit* m_lineEdit;
};
