#include "pellin_widgets/colour/colour_palette_library_widget.h"

#include "pellin_widgets/colour/colour_palette.h"
#include "pellin_widgets/colour/colour_palette_editor_widget.h"
#include "pellin_widgets/colour/colour_palette_model.h"

#include <QVBoxLayout>

ColourPaletteLibraryWidget::ColourPaletteLibraryWidget(QWidget* parent)
    : SemiScrollArea(Qt::Vertical, parent)
{
    auto* content = new QWidget;
    m_layout = new QVBoxLayout(content);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    setWidget(content);
    setWidgetResizable(true);

    ColourPaletteModel* model = ColourPaletteModel::instance();
    if (model->rowCount() > 0)
        rowsInserted({}, 0, model->rowCount() - 1);
    connect(model, &QAbstractItemModel::rowsInserted, this, &ColourPaletteLibraryWidget::rowsInserted);
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &ColourPaletteLibraryWidget::rowsAboutToBeRemoved);
}

int ColourPaletteLibraryWidget::editorCount() const { return m_layout->count(); }

ColourPaletteEditorWidget* ColourPaletteLibraryWidget::editorAt(int index) const
{
    QLayoutItem* item = m_layout->itemAt(index);
    return item ? qobject_cast<ColourPaletteEditorWidget*>(item->widget()) : nullptr;
}

void ColourPaletteLibraryWidget::saveColour(const RGBData& colour)
{
    ColourPaletteModel* model = ColourPaletteModel::instance();
    if (model->rowCount() == 0)
        return;
    if (ColourPalette* palette = ColourPaletteModel::paletteAt(model->index(0, 0)))
        palette->addColour(colour);
}

void ColourPaletteLibraryWidget::rowsInserted(const QModelIndex&, int start, int end)
{
    ColourPaletteModel* model = ColourPaletteModel::instance();
    for (int row = start; row <= end; ++row) {
        auto* editor = new ColourPaletteEditorWidget;
        editor->setPalette(ColourPaletteModel::paletteAt(model->index(row, 0)));
        connect(editor, &ColourPaletteEditorWidget::colourSelected, this, &ColourPaletteLibraryWidget::colourSelected);
        m_layout->insertWidget(row, editor);
    }
}

void ColourPaletteLibraryWidget::rowsAboutToBeRemoved(const QModelIndex&, int start, int end)
{
    for (int i = start; i <= end; ++i) {
        QLayoutItem* item = m_layout->takeAt(start);
        if (!item)
            break;
        delete item->widget();
        delete item;
    }
}

void ColourPaletteLibraryWidget::setPaletteEditEnabled(bool enabled)
{
    for (int i = 0; i < m_layout->count(); ++i)
        if (ColourPaletteEditorWidget* editor = editorAt(i))
            editor->setEditEnabled(enabled);
}
