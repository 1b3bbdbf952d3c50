#include "style/vesko_subtitle_label.h"

#include "style/vesko_style.h"

VeskoSubtitleLabel::VeskoSubtitleLabel(QWidget* parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setFont(VeskoStyle::subtitleFont());
}
