#include "search/enter_key.h"

#include <QKeyEvent>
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
    field->installEventFilter(new EnterKeyFilter(field, std::move(action)));
}

} // namespace m27
