#pragma once

// The column of range buttons of a function card: one button per named
// range of the function (a range without a name gets one, reading "%", only
// when it is a "%" range). Each button carries the index of its range in the
// function's list, so a range left without a button never shifts the ranges
// the later buttons choose.

#include "editors/extended_function_editor.h"

#include <QWidget>

#include <cstddef>
#include <vector>

class FunctionRangeButton;
class QVBoxLayout;

class FunctionRangeButtons : public QWidget
{
    Q_OBJECT

public:
    explicit FunctionRangeButtons(QWidget* parent = nullptr);
    ~FunctionRangeButtons() override;

    // Reuses the buttons it has in place, makes the missing ones and deletes the rest.
    void setRanges(const std::vector<ExtendedFunctionEditor::Range>& ranges);
    void clearRanges();
    // Bits by range index: a button whose range is used is marked, as the
    // only one (state 2) when one bit is set, as one of several (state 1)
    // otherwise.
    void setUsedRanges(const std::vector<bool>& used);

    std::size_t buttonCount() const { return m_buttons.size(); }
    // By position in the column; null out of range.
    FunctionRangeButton* button(std::size_t number) const;
    // The button of a range; null for a range without one.
    FunctionRangeButton* buttonOfRange(int rangeIndex) const;
    // The range a button chooses; -1 out of range.
    int rangeOfButton(std::size_t number) const;

signals:
    void rangeClicked(int rangeIndex);

private:
    void removeButtonsFrom(std::size_t number);

    QVBoxLayout* m_layout;
    std::vector<FunctionRangeButton*> m_buttons;
    std::vector<int> m_ranges; // the range index of each button
};
