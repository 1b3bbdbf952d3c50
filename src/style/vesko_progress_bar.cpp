/*
 * Only hands on the parent; the sizing rule sits inline in the header.
 */
#include "style/vesko_progress_bar.h"

VeskoProgressBar::VeskoProgressBar(QWidget* parent)
    : QProgressBar(parent)
{
}
