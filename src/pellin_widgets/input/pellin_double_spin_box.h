#pragma once

// The library's double spin box. It can show numbers without trailing zeros
// (12.5 rather than 12.500), and it has a cleared state for a selection whose
// values differ: the box is blank until a number is typed or set, and with
// ReportStepsWhenCleared its arrows report relative steps (valueStepped)
// instead of setting one value for all. Its size never depends on the value.

#include <QDoubleSpinBox>

class PellinDoubleSpinBox : public QDoubleSpinBox
{
    Q_OBJECT

public:
    enum Option {
        TrimTrailingZeros = 1,
        ReportStepsWhenCleared = 2,
    };

    explicit PellinDoubleSpinBox(QWidget* parent = nullptr);

    void setOption(Option option, bool on = true);
    bool testOption(Option option) const { return (m_options & option) != 0; }
    bool isCleared() const { return m_cleared; }

    void clear() override;
    QValidator::State validate(QString& text, int& position) const override;
    void stepBy(int steps) override;
    QString textFromValue(double value) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void valueStepped(double steps);

protected:
    StepEnabled stepEnabled() const override;
    void focusInEvent(QFocusEvent* event) override;

private:
    int m_options = 0;
    // Ended by validate() when an acceptable text appears.
    mutable bool m_cleared = false;
};
