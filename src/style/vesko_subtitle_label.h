#pragma once

// The centred, word-wrapped subtitle under a page title, in the style's
// subtitle font.

#include <QLabel>

class VeskoSubtitleLabel : public QLabel
{
    Q_OBJECT

public:
    explicit VeskoSubtitleLabel(QWidget* parent = nullptr);
};
