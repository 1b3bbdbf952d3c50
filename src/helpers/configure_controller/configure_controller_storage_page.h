#pragma once

// The controller's internal storage: its state (missing, read-only, corrupt
// with advice) and capacity, and formatting it. Formatting is asked once more
// before it is sent; only when the controller answers that it took the
// request does the page emit formatStarted (the helper then waits for the
// reboot), and a refusal or no answer is said on the page. The question's
// Format button is the red destructive one and never the focused default;
// the card's description wraps to the card's width rather than being cut;
// once the controller is back from the reboot the page says it was done.

#include "helpers/helper_page.h"

class CardButton;
class ConfigureControllerHelperModel;
class InformationPopupButton;
class QLabel;
class QResizeEvent;
class VeskoTitleLabel;

class ConfigureControllerStoragePage : public HelperPage
{
    Q_OBJECT

public:
    ConfigureControllerStoragePage(HelperWidget& helper, ConfigureControllerHelperModel& model);

    void retranslate() override;
    void onActivated() override;

    QLabel* statusLabel() const { return m_status; }
    QWidget* statusRow() const { return m_statusRow; }
    InformationPopupButton* informationButton() const { return m_information; }
    QLabel* capacityLabel() const { return m_capacity; }
    CardButton* formatCard() const { return m_format; }
    QLabel* errorLabel() const { return m_error; }
    // What the last format came to, once the controller was found again.
    QLabel* resultLabel() const { return m_result; }
    bool isFormatting() const { return m_formatting; }

    // The Format card: asks, then sends.
    void format();

signals:
    void formatStarted();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    // The description broken into the lines the card's width holds.
    void wrapDescription();

    ConfigureControllerHelperModel& m_model;
    VeskoTitleLabel* m_title;
    QWidget* m_statusRow;
    QLabel* m_status;
    InformationPopupButton* m_information;
    QLabel* m_capacity;
    CardButton* m_format;
    QLabel* m_error;
    QLabel* m_result;
    QString m_description;
    bool m_formatting = false;
    // The controller took a format: the next showing of the page follows
    // its reboot and says so.
    bool m_formatSent = false;
};
