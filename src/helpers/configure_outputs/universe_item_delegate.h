#pragma once

// A universe of the output lists as a two-line card: its number (an Art-Net
// universe by Net, Sub-Net, Universe and port address) and how many DMX
// channels are patched to it. With a number setter, an Art-Net or sACN card
// is edited in place in a number box of its kind's range (the number the
// user sees), which the setter turns into a command. The box takes the
// card's first line; while it holds a number it refuses, the second line says
// why, where the user looks, rather than only in a passing tip.

#include "style/abstract_vesko_item_delegate.h"

#include <QPersistentModelIndex>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>

class UniverseItemDelegate : public AbstractVeskoItemDelegate
{
    Q_OBJECT

public:
    explicit UniverseItemDelegate(QObject* parent = nullptr);

    void decorateCard(CardStyle& card, const QModelIndex& index) const override;

    // The universe id and the number typed for it.
    using NumberSetter = std::function<void(std::uint32_t universeId, std::uint32_t number)>;
    void setNumberSetter(NumberSetter setter) { m_setNumber = std::move(setter); }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

    static QString titleOf(const QModelIndex& index);
    static QString artNetTitle(std::uint32_t portAddress);
    static QString subtitleOf(int patchedChannels);

protected:
    // The list's viewport hears of a refusal beginning or ending in the
    // box: the card's second line is painted again.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Why the open box refuses what was typed on the card, or empty.
    QString refusalAt(const QModelIndex& index) const;

    NumberSetter m_setNumber;
    mutable QPointer<QWidget> m_editor;
    mutable QPointer<QWidget> m_viewport;
    mutable QPersistentModelIndex m_edited;
};
