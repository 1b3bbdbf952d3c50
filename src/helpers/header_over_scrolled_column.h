#pragma once

// A helper page's header above a column of rows that scrolls when the page
// is too short for them (the helper at 1024 x 768), the rows kept at the
// top by the column's closing stretch.

class QVBoxLayout;
class QWidget;

// Lays `header` and the scrolling column out on `page`; the column's layout,
// to which rows are inserted before its last item (the stretch).
QVBoxLayout* layOutHeaderOverScrolledColumn(QWidget& page, QWidget& header);
