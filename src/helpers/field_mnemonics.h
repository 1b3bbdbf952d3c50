#pragma once

// Alt+letter on a helper page's labelled fields, as a KDE dialog has them:
// each label that names a field (its buddy, or the field beside it in a
// form's row) gets a letter no other label or button of the window uses,
// underlined, and the letter with Alt puts the focus in that field. A
// caption placed above its field names it by being made its buddy; a
// heading over a list or a search field is no caption and stays as it is. Run as the page is shown;
// a label that names its letter already keeps it, and a text set again (a
// new language) is given its letter at the next showing.

class QWidget;

void assignFieldMnemonics(QWidget& page);
