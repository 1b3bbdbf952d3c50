#pragma once

// The home page's grid of support buttons, two to a row: the walkthrough
// list, then the online manual, a feedback e-mail and online support, each
// left out when the edition has no link for it.

#include "pellin_widgets/translatable_widget.h"

#include <QPointer>
#include <QPushButton>
#include <QUrl>

#include <functional>

class QGridLayout;
class QMessageBox;

class SupportWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    // A button that opens a link; its texts follow the language.
    class UrlButton : public TranslatableWidget<QPushButton, Ui::NoForm>
    {
    public:
        using Text = std::function<QString()>;
        UrlButton(QUrl url, Text text, Text description, QWidget* parent = nullptr);
        void retranslate() override;
        const QUrl& url() const { return m_url; }
        // Hands the link to the desktop; false when nothing could open it.
        bool openUrl();

    private:
        QUrl m_url;
        Text m_text;
        Text m_description;
    };

    // The edition's links; any may be empty.
    struct Links
    {
        QUrl onlineManual;
        QString feedbackAddress;
        QUrl onlineSupport;
    };

    // showWalkthroughs: runs the list of walkthroughs.
    SupportWidget(const Links& links, std::function<void()> showWalkthroughs, QWidget* parent = nullptr);
    ~SupportWidget() override;

    void retranslate() override;

    QPushButton* walkthroughsButton() const { return m_walkthroughs; }
    const QList<UrlButton*>& urlButtons() const { return m_buttons; }
    QGridLayout* grid() const { return m_grid; }
    // Says over the window that a link could not be opened, with its
    // address; null until then and once closed.
    QMessageBox* failureMessage() const;

protected:
    bool event(QEvent* event) override;

private:
    void place(QWidget* button);
    void addUrlButton(const QUrl& url, UrlButton::Text text, UrlButton::Text description);
    void applyPalette();
    void showOpenFailure(const QUrl& url);

    QGridLayout* m_grid;
    int m_next = 0;
    QPushButton* m_walkthroughs;
    QList<UrlButton*> m_buttons;
    QPointer<QMessageBox> m_failure;
};
