#include "MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>

namespace kippamoo::platform {
namespace {

class QtMessageBoxes final : public MessageBoxes {
public:
    void showError(const QString& caption, const QString& text) override
    {
        QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok,
                        QApplication::activeWindow());
        box.exec();
    }
};

QtMessageBoxes& qtMessageBoxes()
{
    static QtMessageBoxes boxes;
    return boxes;
}

MessageBoxes* currentBoxes = nullptr;

} // namespace

MessageBoxes& messageBoxes()
{
    return currentBoxes ? *currentBoxes : qtMessageBoxes();
}

void setMessageBoxes(MessageBoxes* boxes)
{
    currentBoxes = boxes;
}

void showStandardError(const QString& text)
{
    messageBoxes().showError(QApplication::applicationDisplayName(), text);
}

void ReportedErrors::show(const QString& text)
{
    if (!m_shown.contains(text)) {
        m_shown.insert(text);
        showStandardError(text);
    }
}

} // namespace kippamoo::platform
