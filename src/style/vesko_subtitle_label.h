#pragma once

// The centred line under a title: word-wrapped, in the style's subtitle font.

#include <QLabel>

class VeskoSubtitleLabel : public QLabel
{
    Q_OBJECT

public:
    explicit VeskoSubtitleLabel(QWidget* parent = nullptr);
};
