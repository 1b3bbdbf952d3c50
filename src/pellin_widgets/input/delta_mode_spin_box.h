#pragma once

// The delta mode shared by the integer and the real step-reporting spin boxes:
// in delta mode the box is blank and each step is handed to reportSteps
// instead of changing the value; outside it the box is an ordinary spin box.
// The box is sized for a real value text (with its suffix) in both modes, and
// both arrows stay enabled.

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QString>

template <typename Base>
class DeltaModeSpinBox : public Base
{
public:
    explicit DeltaModeSpinBox(QWidget* parent = nullptr)
        : Base(parent)
    {
        // A typed value is committed when editing finishes.
        this->setKeyboardTracking(false);
    }

    bool isDeltaMode() const { return m_deltaMode != 0; }

    // Entering blanks the box; leaving shows the value and suffix again.
    // Emits nothing.
    void setDeltaMode(bool deltaMode)
    {
        if (deltaMode == isDeltaMode())
            return;
        m_deltaMode = deltaMode ? 1 : 0;
        const QSignalBlocker blocker(this);
        if (deltaMode) {
            m_savedSuffix = this->suffix();
            this->setSuffix(QString());
            enteringDeltaMode();
            this->lineEdit()->clear();
        } else {
            this->setSuffix(m_savedSuffix);
            m_savedSuffix.clear();
            this->lineEdit()->setText(this->prefix() + this->textFromValue(this->value()) + this->suffix());
        }
    }

    void stepBy(int steps) override
    {
        if (isDeltaMode())
            reportSteps(steps);
        else
            Base::stepBy(steps);
    }

    QSize sizeHint() const override
    {
        const Measuring measuring(*this);
        return Base::sizeHint();
    }

    QSize minimumSizeHint() const override
    {
        const Measuring measuring(*this);
        return Base::minimumSizeHint();
    }

protected:
    // What the box does to its value on entering delta mode; nothing here.
    virtual void enteringDeltaMode() {}
    virtual void reportSteps(int steps) = 0;

    // The text of a value as the box shows it: blank in delta mode, except
    // while the box measures itself, when the suffix delta mode took away is
    // counted too.
    QString deltaText(const QString& valueText) const
    {
        if (!isDeltaMode())
            return valueText;
        return m_measuring ? valueText + m_savedSuffix : QString();
    }

    bool isMeasuring() const { return m_measuring; }

    QAbstractSpinBox::StepEnabled stepEnabled() const override
    {
        return QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    }

private:
    struct Measuring
    {
        explicit Measuring(const DeltaModeSpinBox& box)
            : flag(box.m_measuring)
        {
            flag = true;
        }
        ~Measuring() { flag = false; }
        bool& flag;
    };

    int m_deltaMode = 0;
    QString m_savedSuffix;
    mutable bool m_measuring = false;
};
