#pragma once

// A spin box says why it did not take a typed digit. QSpinBox drops a key
// whose number would go past its maximum without a sign (a fifth digit of a
// port), so "70000" typed seems to have been taken as 7000. The filter shows
// the reason in a tool tip at the field when that happens; the field keeps
// the number it had before the key.

#include <QObject>

class QEvent;
class QKeyEvent;
class QSpinBox;

class SpinBoxRangeFilter : public QObject
{
    Q_OBJECT

public:
    // Installs the filter on the spin box, which owns it.
    static void install(QSpinBox& box);

    // The box's number as its text would read with the typed text in place of
    // the selection or at the cursor: without prefix, suffix and group
    // separators.
    static QString textAfterTyping(const QSpinBox& box, const QString& typed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit SpinBoxRangeFilter(QSpinBox& box);

    QSpinBox& m_box;
};
