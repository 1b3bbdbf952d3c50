#pragma once

// Fills a combo box with the values of an enumeration, each item carrying its
// value as user-role data, and renames the items when the language changes.
// Owned by the widget's retranslation list (TranslatableWidget).

#include "pellin_widgets/translatable_widget.h"

#include <QComboBox>
#include <QIcon>
#include <QSignalBlocker>
#include <QVariant>

#include <functional>
#include <utility>

template <typename Enum>
class EnumCombo : public EnumComboBase
{
public:
    using NameFunction = std::function<QString(Enum)>;

    // Appends one item per value in [first, last].
    EnumCombo(QComboBox* comboBox, NameFunction name, Enum first, Enum last)
        : m_comboBox(comboBox)
        , m_name(std::move(name))
    {
        for (int value = int(first); value <= int(last); ++value)
            m_comboBox->addItem(QIcon(), m_name(Enum(value)), QVariant::fromValue(Enum(value)));
    }

    void retranslate() override
    {
        const QSignalBlocker blocker(m_comboBox);
        for (int row = 0; row < m_comboBox->count(); ++row) {
            const QVariant data = m_comboBox->itemData(row);
            const Enum value = data.canConvert<Enum>() && data.metaType() == QMetaType::fromType<Enum>()
                                   ? data.value<Enum>()
                                   : Enum(data.toInt());
            m_comboBox->setItemText(row, m_name(value));
        }
    }

private:
    QComboBox* m_comboBox;
    NameFunction m_name;
};
