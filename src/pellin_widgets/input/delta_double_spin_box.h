#pragma once

// The real-valued twin of DeltaSpinBox: in delta mode the box is blank and
// each step is reported as valueStepped(steps); entering the mode keeps the
// value. Sized for a real value in both modes.

#include <QDoubleSpinBox>

class DeltaDoubleSpinBox : public QDoubleSpinBox
{
    Q_OBJECT

public:
    explicit DeltaDoubleSpinBox(QWidget* parent = nullptr);

    bool isDeltaMode() const { return m_deltaMode != 0; }
    void setDeltaMode(bool deltaMode);

    void stepBy(int steps) override;
    QString textFromValue(double value) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void valueStepped(double steps);

protected:
    StepEnabled stepEnabled() const override;

private:
    int m_deltaMode = 0;
    QString m_savedSuffix;
    mutable bool m_measuring = false;
};
