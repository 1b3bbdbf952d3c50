#pragma once

// A column (or row) of check boxes, one per bit of a flag set, that edits a
// 64-bit flag value: the recurrence rule's day and week choices. Every change
// of a box's tick, by the user or through setFlags, updates the value and
// reports it; owners block the widget's signals while they load it.

#include <QWidget>

#include <cstdint>
#include <map>

class QCheckBox;

class FlagCheckBoxes : public QWidget
{
    Q_OBJECT

public:
    // One box per entry, in ascending flag order, with the entry's text.
    FlagCheckBoxes(const std::map<std::uint64_t, QString>& texts, Qt::Orientation orientation,
                   QWidget* parent = nullptr);

    std::uint64_t flags() const { return m_flags; }
    // Ticks exactly the boxes whose bits are set; nothing when unchanged.
    void setFlags(std::uint64_t flags);
    // Null for a bit without a box.
    QCheckBox* checkBox(std::uint64_t flag) const;
    void setFlagText(std::uint64_t flag, const QString& text);

signals:
    void flagsChanged(std::uint64_t newFlags);

private:
    void onToggled(std::uint64_t flag, bool on);

    std::uint64_t m_flags = 0;
    std::map<std::uint64_t, QCheckBox*> m_boxes;
};
