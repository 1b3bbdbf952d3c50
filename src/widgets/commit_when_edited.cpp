#include "widgets/commit_when_edited.h"

#include <QSpinBox>

#include <memory>

void commitWhenEdited(QSpinBox* box, QObject* context, std::function<void(int)> commit)
{
    // The panels fill their boxes with signals blocked: only the user's typing
    // and steps change the text here.
    auto edited = std::make_shared<bool>(false);
    QObject::connect(box, &QSpinBox::textChanged, context, [edited] { *edited = true; });
    QObject::connect(box, &QSpinBox::editingFinished, context, [box, edited, commit = std::move(commit)] {
        const bool send = *edited && !box->cleanText().isEmpty();
        *edited = false;
        if (send)
            commit(box->value());
    });
}
