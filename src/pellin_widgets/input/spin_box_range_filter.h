#pragma once

// A spin box says why it did not take a typed digit. QSpinBox and
// QDoubleSpinBox drop a key whose number would go past their maximum
// without a sign (a fifth digit of a port, a fourth of a canvas width), so
// "70000" typed seems to have been taken as 7000. The filter shows the reason
// in a tool tip at the field when that happens; the field keeps the number
// it had before the key.

#include <QObject>

class QAbstractSpinBox;
class QEvent;

class SpinBoxRangeFilter : public QObject
{
    Q_OBJECT

public:
    // Installs the filter on a QSpinBox or QDoubleSpinBox, which owns it;
    // once only. The application does it for every spin box
    // (InputRulesInstaller).
    static void install(QAbstractSpinBox& box);

    // The box's number as its text would read with the typed text in place of
    // the selection or at the cursor: without prefix, suffix and group
    // separators.
    static QString textAfterTyping(const QAbstractSpinBox& box, const QString& typed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit SpinBoxRangeFilter(QAbstractSpinBox& box);

    QAbstractSpinBox& m_box;
};
