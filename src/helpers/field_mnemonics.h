#pragma once

// Alt+letter on a helper page's labelled fields, as a KDE dialog has them:
// each label that names a field (its buddy, the field beside it in a form's
// row, or the field right below it in a column of captions and fields) gets
// a letter no other label or button of the window uses, underlined, and the
// letter with Alt puts the focus in that field. Run as the page is shown;
// a label that names its letter already keeps it, and a text set again (a
// new language) is given its letter at the next showing.

class QWidget;

void assignFieldMnemonics(QWidget& page);
