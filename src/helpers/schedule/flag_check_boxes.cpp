#include "helpers/schedule/flag_check_boxes.h"

#include <QBoxLayout>
#include <QCheckBox>

FlagCheckBoxes::FlagCheckBoxes(const std::map<std::uint64_t, QString>& texts, Qt::Orientation orientation,
                               QWidget* parent)
    : QWidget(parent)
{
    auto* layout =
        new QBoxLayout(orientation == Qt::Vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (const auto& [flag, text] : texts) {
        auto* box = new QCheckBox(text, this);
        m_boxes.emplace(flag, box);
        layout->addWidget(box);
        connect(box, &QCheckBox::toggled, this, [this, flag = flag](bool on) { onToggled(flag, on); });
    }
    layout->addStretch();
}

void FlagCheckBoxes::setFlags(std::uint64_t flags)
{
    if (flags == m_flags)
        return;
    m_flags = flags;
    // Each box that changes reports the value as it then stands, which is
    // already the new one.
    for (const auto& [flag, box] : m_boxes)
        box->setChecked((flags & flag) != 0);
}

QCheckBox* FlagCheckBoxes::checkBox(std::uint64_t flag) const
{
    const auto found = m_boxes.find(flag);
    return found == m_boxes.end() ? nullptr : found->second;
}

void FlagCheckBoxes::setFlagText(std::uint64_t flag, const QString& text)
{
    if (QCheckBox* box = checkBox(flag))
        box->setText(text);
}

void FlagCheckBoxes::onToggled(std::uint64_t flag, bool on)
{
    m_flags = on ? (m_flags | flag) : (m_flags & ~flag);
    emit flagsChanged(m_flags);
}
