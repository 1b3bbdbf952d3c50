#pragma once

// A small "i" button that shows its information text in a popup beside it;
// enabled only while it has a text. The application style gives it its icon.

#include "pellin_widgets/input/proxy_widget.h"

#include <QString>
#include <QToolButton>

class InformationPopupButton : public ProxyWidget<QToolButton>
{
    Q_OBJECT

public:
    explicit InformationPopupButton(QWidget* parent = nullptr);
    ~InformationPopupButton() override;

    const QString& information() const { return m_information; }
    void setInformation(const QString& text);

private:
    void showInformation();

    QString m_information;
};
