#include "helpers/configure_integrations/ethernet_output_integration_scene_mapping_widget.h"

#include "helpers/configure_integrations/ethernet_output_integration_scene_mapping_editor.h"
#include "helpers/configure_integrations/space_child_label.h"
#include "pellin_widgets/layout/semi_scroll_area.h"
#include "text_utils/text_utils.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStringDecoder>
#include <QVBoxLayout>

EthernetOutputIntegrationSceneMappingWidget::EthernetOutputIntegrationSceneMappingWidget(
    EthernetOutputIntegrationSceneMappingEditor* editor, QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent), m_editor(editor)
{
    setObjectName(QStringLiteral("sceneMappingWidget"));
    auto* inner = new QWidget;
    m_grid = new QGridLayout(inner);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setColumnStretch(0, 0);
    m_grid->setColumnStretch(1, 1);
    auto* scroll = new SemiScrollArea(Qt::Vertical, this);
    scroll->setFrameStyle(0);
    scroll->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
    scroll->setWidgetResizable(true);
    scroll->setWidget(inner);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll, 1);
    connect(m_editor, &EthernetOutputIntegrationSceneMappingEditor::messageChanged, this,
            &EthernetOutputIntegrationSceneMappingWidget::showMessage);
}

QString EthernetOutputIntegrationSceneMappingWidget::displayText(const QByteArray& message, bool* escaped)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(message);
    const bool invalid = decoder.hasError();
    if (escaped)
        *escaped = invalid;
    if (!invalid)
        return decoded;
    // Bytes that are no text: every byte outside printable ASCII as \xNN.
    QString text;
    text.reserve(message.size() * 2);
    for (char c : message) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\\')
            text += QStringLiteral("\\\\");
        else if (byte >= 0x20 && byte < 0x7F)
            text += QChar(byte);
        else
            text += QStringLiteral("\\x%1").arg(byte, 2, 16, QLatin1Char('0'));
    }
    return text;
}

QByteArray EthernetOutputIntegrationSceneMappingWidget::storedBytes(const QString& text, bool escaped)
{
    if (!escaped)
        return text.toUtf8();
    const QByteArray utf8 = text.toUtf8();
    QByteArray bytes;
    bytes.reserve(utf8.size());
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        if (utf8[i] == '\\' && i + 1 < utf8.size() && utf8[i + 1] == '\\') {
            bytes += '\\';
            ++i;
        } else if (utf8[i] == '\\' && i + 3 < utf8.size() && utf8[i + 1] == 'x') {
            bool ok = false;
            const int value = utf8.mid(i + 2, 2).toInt(&ok, 16);
            if (ok) {
                bytes += char(value);
                i += 3;
            } else {
                bytes += utf8[i];
            }
        } else {
            bytes += utf8[i];
        }
    }
    return bytes;
}

void EthernetOutputIntegrationSceneMappingWidget::clear()
{
    m_lineEdits.clear();
    m_labels.clear();
    m_escaped.clear();
    while (QLayoutItem* item = m_grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

void EthernetOutputIntegrationSceneMappingWidget::rebuild()
{
    clear();
    const std::size_t rows = m_editor->rowCount();
    m_lineEdits.resize(rows, nullptr);
    m_labels.resize(rows, nullptr);
    m_escaped.resize(rows, false);
    // Made in the grid's widget, so that adding them moves nothing.
    QWidget* inner = m_grid->parentWidget();
    for (std::size_t i = 0; i < rows; ++i) {
        auto* label = new SpaceChildLabel(inner);
        label->setColour(m_editor->spaceColour(i));
        label->setAncestorColours(m_editor->ancestorColours(i));
        auto* edit = new QLineEdit(inner);
        edit->setObjectName(QStringLiteral("sceneMessage%1").arg(i));
        bool escaped = false;
        edit->setText(displayText(m_editor->message(i), &escaped));
        m_escaped[i] = escaped;
        connect(edit, &QLineEdit::editingFinished, this, [this, i] { finishEdit(i); });
        m_grid->addWidget(label, int(i), 0);
        m_grid->addWidget(edit, int(i), 1);
        m_grid->setRowStretch(int(i), 0);
        m_lineEdits[i] = edit;
        m_labels[i] = label;
    }
    m_grid->setRowStretch(int(rows), 1);
    updateSceneNames();
}

void EthernetOutputIntegrationSceneMappingWidget::finishEdit(std::size_t row)
{
    QLineEdit* edit = row < m_lineEdits.size() ? m_lineEdits[row] : nullptr;
    // Return or a focus change on a field the user did not change writes
    // nothing: the stored bytes stay as they are, whatever they hold.
    if (!edit || !edit->isModified())
        return;
    edit->setModified(false);
    m_editor->setMessage(row, storedBytes(edit->text(), m_escaped[row]));
}

void EthernetOutputIntegrationSceneMappingWidget::showMessage(std::size_t index, const QByteArray& message)
{
    if (index >= m_lineEdits.size() || !m_lineEdits[index])
        return;
    QLineEdit* edit = m_lineEdits[index];
    const QSignalBlocker blocker(edit);
    bool escaped = false;
    edit->setText(displayText(message, &escaped));
    m_escaped[index] = escaped;
}

void EthernetOutputIntegrationSceneMappingWidget::retranslate()
{
    updateSceneNames();
}

void EthernetOutputIntegrationSceneMappingWidget::updateSceneNames()
{
    for (std::size_t i = 0; i < m_labels.size(); ++i) {
        const std::int64_t scene = m_editor->sceneId(i);
        m_labels[i]->setText(scene < 0 ? QString() : TextUtils::sceneName(std::uint32_t(scene)));
    }
}

void EthernetOutputIntegrationSceneMappingWidget::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        event->accept();
    else
        event->ignore();
}
