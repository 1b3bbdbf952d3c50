#pragma once

// The layout of a page that is a title above one widget: a vertical layout
// without margins, the widget taking the remaining height and the page's
// focus.

class QWidget;

namespace TitledPageLayout {

void apply(QWidget& page, QWidget* title, QWidget* content);

} // namespace TitledPageLayout
