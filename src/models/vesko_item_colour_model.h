#pragma once

// The ten item colours the user interface offers, in a fixed order, each
// with its colour in role 257 and, once the icons are built, a swatch icon
// at the style's small-icon size. The colours never change; the icons follow
// the theme. The rows show only their swatches: each is named by a plain
// colour word (for a reader of the screen, Qt::AccessibleTextRole, and as the
// row's tool tip), read in the language of the moment.

#include <QStandardItemModel>

class VeskoItemColourModel : public QStandardItemModel
{
    Q_OBJECT

public:
    static constexpr int ColourRole = 257;
    static constexpr int ColourCount = 10;

    explicit VeskoItemColourModel(QObject* parent = nullptr);
    ~VeskoItemColourModel() override;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Builds (or rebuilds, after a theme change) every swatch icon.
    void updateIcons();
};
