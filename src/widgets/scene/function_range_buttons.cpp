/*
 * Keeps a column of buttons in step with a function's range list and turns a press into the index
 * of the range behind it. m_buttons and m_ranges run in parallel and must stay the same length.
 * setRanges leaves the states alone, so a reused button shows its old state until setUsedRanges
 * follows.
 */
#include "widgets/scene/function_range_buttons.h"

#include "editor/edit_range.h"
#include "widgets/scene/function_range_button.h"

#include <QVBoxLayout>

#include <algorithm>

FunctionRangeButtons::FunctionRangeButtons(QWidget* parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    // The stretch stays last and takes the spare height, as buttons are inserted before it.
    m_layout->addStretch();
}

FunctionRangeButtons::~FunctionRangeButtons() = default;

void FunctionRangeButtons::setRanges(const std::vector<ExtendedFunctionEditor::Range>& ranges)
{
    std::size_t n = 0;
    for (std::size_t r = 0; r < ranges.size(); ++r) {
        const ExtendedFunctionEditor::Range& range = ranges[r];
        if (range.name.isEmpty() && !(range.flags & EditRange::EDIT_PERCENT))
            continue;
        if (n == m_buttons.size()) {
            auto* button = new FunctionRangeButton;
            button->setObjectName(QStringLiteral("rangeButton"));
            // The lambda keeps the column position and looks the range up at the press, so a
            // reused button needs no new connection. With ranges "Red", an unnamed one without a
            // button, and "Blue", m_ranges is {0, 2} and the second button emits 2.
            connect(button, &FunctionRangeButton::pressed, this, [this, n] {
                if (n < m_ranges.size())
                    emit rangeClicked(m_ranges[n]);
            });
            m_buttons.push_back(button);
            m_ranges.push_back(int(r));
            m_layout->insertWidget(int(n), button);
        }
        m_ranges[n] = int(r);
        m_buttons[n]->setText(range.name.isEmpty() ? QStringLiteral("%") : range.name);
        ++n;
    }
    removeButtonsFrom(n);
}

void FunctionRangeButtons::clearRanges()
{
    removeButtonsFrom(0);
}

void FunctionRangeButtons::removeButtonsFrom(std::size_t number)
{
    for (std::size_t b = number; b < m_buttons.size(); ++b)
        delete m_buttons[b];
    // The minimum keeps resize from growing the list with null buttons.
    m_buttons.resize(std::min(number, m_buttons.size()));
    m_ranges.resize(m_buttons.size());
}

void FunctionRangeButtons::setUsedRanges(const std::vector<bool>& used)
{
    // Ranges without a button count too: with ranges 0 and 1 used and a button for 0 only, that
    // button is Mixed, not Common.
    const auto count = std::count(used.begin(), used.end(), true);
    for (std::size_t b = 0; b < m_buttons.size(); ++b) {
        const auto r = std::size_t(m_ranges[b]);
        const bool inUse = r < used.size() && used[r];
        m_buttons[b]->setState(!inUse ? FunctionRangeButton::Unused
                                      : count == 1 ? FunctionRangeButton::Common
                                                   : FunctionRangeButton::Mixed);
    }
}

FunctionRangeButton* FunctionRangeButtons::button(std::size_t number) const
{
    return number < m_buttons.size() ? m_buttons[number] : nullptr;
}

FunctionRangeButton* FunctionRangeButtons::buttonOfRange(int rangeIndex) const
{
    const auto it = std::find(m_ranges.begin(), m_ranges.end(), rangeIndex);
    return it == m_ranges.end() ? nullptr : m_buttons[std::size_t(it - m_ranges.begin())];
}

int FunctionRangeButtons::rangeOfButton(std::size_t number) const
{
    return number < m_ranges.size() ? m_ranges[number] : -1;
}
