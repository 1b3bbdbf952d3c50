#pragma once

// The ten item colours the user interface offers, in a fixed order, each
// with its colour in role 257 and, once the icons are built, a swatch icon
// at the style's small-icon size. The colours never change; the icons follow
// the theme.

#include <QStandardItemModel>

class VeskoItemColourModel : public QStandardItemModel
{
    Q_OBJECT

public:
    static constexpr int ColourRole = 257;
    static constexpr int ColourCount = 10;

    explicit VeskoItemColourModel(QObject* parent = nullptr);
    ~VeskoItemColourModel() override;

    // Builds (or rebuilds, after a theme change) every swatch icon.
    void updateIcons();
};
