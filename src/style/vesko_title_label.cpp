#include "style/vesko_title_label.h"

#include "style/vesko_style.h"

VeskoTitleLabel::VeskoTitleLabel(QWidget* parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setFont(VeskoStyle::titleFont());
}
