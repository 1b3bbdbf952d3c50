#pragma once

// A whole-number box that reads its unit (" K") typed as the user reads it
// on the screen: "2700 K", "2700K" and "2700 k" are 2700, in the locale's
// digits, whether the box shows its unit at that moment or not. The unit it
// shows is part of its text, not a suffix kept apart: selecting the number
// (Ctrl+A) selects the unit too, so "6500K" typed over "5000 K" reads
// "6500K", never "6500K K". The program's typing rule (SpinBoxRangeFilter)
// lets a space before the unit through, and names the whole text of one it
// cannot read.

#include <QSpinBox>

#include <optional>
#include <utility>

class UnitSpinBox : public QSpinBox
{
    Q_OBJECT

public:
    explicit UnitSpinBox(QWidget* parent = nullptr);

    // The unit read after a number ("K"): the suffix's letters unless set,
    // so that a box that drops its suffix while empty still reads it.
    void setUnit(const QString& unit) { m_unit = unit; }
    QString unit() const { return m_unit.isEmpty() ? suffix().trimmed() : m_unit; }
    // Whether a value is written with its unit after it ("2700 K"); an
    // empty box shows none.
    void setUnitShown(bool shown);
    bool unitShown() const { return m_unitShown; }
    // The unit as written after a number: " K".
    QString shownUnit() const { return QLatin1Char(' ') + unit(); }

    // The limits a refusal names, when they are not the box's own: an
    // owner that takes every number to say itself why one is outside its
    // range (a fixture's kelvin) has the box's words name that range.
    void setNamedRange(int lowest, int highest) { m_namedRange = {lowest, highest}; }
    std::optional<std::pair<int, int>> namedRange() const { return m_namedRange; }

    // A number typed with its unit is a share of the box's maximum rather
    // than a value of its own: `top` in the unit is the maximum ("80 %" in a
    // level box from 0 to 255 is 204). `otherSpelling` is read as the unit
    // too (the "%" of every keyboard beside a locale's own percent sign).
    void setUnitShare(int top, const QString& otherSpelling = QString());
    int unitTop() const { return m_unitTop; }
    // Whether the text ends in the whole unit, in either spelling.
    bool hasTypedUnit(const QString& text) const;
    // The number a text typed with its unit names, in the unit; empty for
    // a text without the unit or one that reads no number.
    std::optional<double> shareOf(const QString& text) const;

    QValidator::State validate(QString& text, int& position) const override;

    // The number of a box's text: without the prefix and suffix shown and
    // without the unit typed after the number (in any case, a space before
    // it or not), trimmed. `partial` says whether it ended in only the
    // first letters of the unit.
    static QString numberOf(const QString& text, const QString& prefix, const QString& suffix, const QString& unit,
                            bool* partial = nullptr, const QString& otherSpelling = QString());
    QString otherSpelling() const { return m_otherSpelling; }

protected:
    int valueFromText(const QString& text) const override;
    QString textFromValue(int value) const override;

private:
    QString m_unit;
    bool m_unitShown = false;
    std::optional<std::pair<int, int>> m_namedRange;
    int m_unitTop = 0;
    QString m_otherSpelling;
};
