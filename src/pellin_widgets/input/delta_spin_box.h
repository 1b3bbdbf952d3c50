#pragma once

// An integer spin box with a delta mode for a selection whose values differ:
// the box shows no text and each arrow or key step is reported as
// valueStepped(steps) instead of changing a value. Outside delta mode it is an
// ordinary spin box. Its size is that of a real value in both modes.

#include <QSpinBox>

class DeltaSpinBox : public QSpinBox
{
    Q_OBJECT

public:
    explicit DeltaSpinBox(QWidget* parent = nullptr);

    bool isDeltaMode() const { return m_deltaMode != 0; }
    // Entering blanks the box (its value goes to the maximum); leaving shows
    // the value and suffix again. Emits nothing.
    void setDeltaMode(bool deltaMode);

    void stepBy(int steps) override;
    QSize sizeHint() const override;

signals:
    void valueStepped(int steps);

protected:
    QString textFromValue(int value) const override;
    StepEnabled stepEnabled() const override;
    bool isMeasuring() const { return m_measuring; }

private:
    int m_deltaMode = 0;
    QString m_savedSuffix;
    mutable bool m_measuring = false;
};
