#pragma once

// A whole-number box that reads its unit (its suffix, " K") typed as the
// user reads it on the screen: "2700 K", "2700K" and "2700 k" are 2700, in
// the locale's digits, whether the box shows its unit at that moment or
// not. The unit shown by the box and one typed after the number read alike,
// so typing over the selected number ("2700" then " K" before the shown
// " K") is read too. The program's typing rule (SpinBoxRangeFilter) lets a
// space before the unit through, and names the whole text of one it cannot
// read.

#include <QSpinBox>

class UnitSpinBox : public QSpinBox
{
    Q_OBJECT

public:
    explicit UnitSpinBox(QWidget* parent = nullptr);

    // The unit read after a number ("K"): the suffix's letters unless set,
    // so that a box that drops its suffix while empty still reads it.
    void setUnit(const QString& unit) { m_unit = unit; }
    QString unit() const { return m_unit.isEmpty() ? suffix().trimmed() : m_unit; }

    QValidator::State validate(QString& text, int& position) const override;

    // The number of a box's text: without the prefix and suffix shown and
    // without the unit typed after the number (in any case, a space before
    // it or not), trimmed. `partial` says whether it ended in only the
    // first letters of the unit.
    static QString numberOf(const QString& text, const QString& prefix, const QString& suffix, const QString& unit,
                            bool* partial = nullptr);

protected:
    int valueFromText(const QString& text) const override;

private:
    QString m_unit;
};
