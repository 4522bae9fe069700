#include "search/enter_key.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace m27 {

namespace {

class EnterKeyFilter : public QObject {
public:
    EnterKeyFilter(QWidget* field, std::function<void()> action)
        : QObject(field), action_(std::move(action)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                action_();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> action_;
};

} // namespace

void onEnterKey(QWidget* field, std::function<void()> action) {
    // The line edit of an editable drop-down takes its keys through the
    // drop-down, which has the focus: the key is caught there.
    QWidget* target = field;
    if (auto* combo = qobject_cast<QComboBox*>(field->parentWidget());
        combo && combo->lineEdit() == field)
        target = combo;
    target->installEventFilter(new EnterKeyFilter(target, std::move(action)));
}

} // namespace m27
