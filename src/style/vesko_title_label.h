#pragma once

// The centred, word-wrapped title at the top of pages, helpers, overlays and
// empty lists, in the style's title font.

#include <QLabel>

class VeskoTitleLabel : public QLabel
{
    Q_OBJECT

public:
    explicit VeskoTitleLabel(QWidget* parent = nullptr);
};
