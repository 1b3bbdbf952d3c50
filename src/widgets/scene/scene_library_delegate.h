#pragma once

// The scene library's row painter: medium cards, never a focus frame, and
// the entry whose kind the scene painter places drawn selected (the list
// itself selects nothing).

#include "style/abstract_vesko_item_delegate.h"

class ScenePainter;

class SceneLibraryDelegate : public AbstractVeskoItemDelegate
{
    Q_OBJECT

public:
    SceneLibraryDelegate(const ScenePainter& painter, QObject* parent = nullptr);

    void decorateCard(CardStyle& card, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    const ScenePainter& m_painter;
};
