#pragma once

// A widget base that re-applies its translated texts: on a language change and
// when first polished it blocks the widget's signals, calls retranslate() and
// then every owned retranslation binding in order, unblocks the signals and
// passes the event on. Filling texts with signals blocked never counts as an
// edit.

#include <QEvent>
#include <QSignalBlocker>
#include <QWidget>

#include <memory>
#include <utility>
#include <vector>

namespace Ui {
// The form type of a widget that builds its children in code.
struct NoForm
{
};
} // namespace Ui

// Something outside the widget whose texts follow the language (a combo box's
// enumeration names, for example).
class RetranslationBinding
{
public:
    virtual ~RetranslationBinding() = default;
    virtual void retranslate() = 0;
};

// The updater of a combo box filled from an enumeration (EnumCombo).
class EnumComboBase : public RetranslationBinding
{
};

template <typename Base, typename Form = Ui::NoForm>
class TranslatableWidget : public Base
{
public:
    template <typename... Args>
    explicit TranslatableWidget(Args&&... args)
        : Base(std::forward<Args>(args)...)
    {
    }

    ~TranslatableWidget() override
    {
        // Last first, the reverse of their creation.
        while (!m_bindings.empty())
            m_bindings.pop_back();
    }

    // The widget keeps the binding and deletes it with itself.
    void addRetranslationBinding(std::unique_ptr<RetranslationBinding> binding)
    {
        if (binding)
            m_bindings.push_back(std::move(binding));
    }

    // The widget keeps the combo updater and re-applies its names after its
    // own texts, in the order the updaters were added.
    void addEnumCombo(std::unique_ptr<EnumComboBase> updater) { addRetranslationBinding(std::move(updater)); }

    // Sets the widget's own translated texts; nothing by default.
    virtual void retranslate() {}

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::LanguageChange || event->type() == QEvent::Polish) {
            // Restores the former blocking even when a text throws.
            const QSignalBlocker blocker(this);
            retranslate();
            for (const auto& binding : m_bindings)
                binding->retranslate();
        }
        return Base::event(event);
    }

    Form m_form;

private:
    std::vector<std::unique_ptr<RetranslationBinding>> m_bindings;
};
