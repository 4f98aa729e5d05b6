#include "widgets/MessageBoxes.h"

#include <QMessageBox>
#include <QPushButton>

namespace {
void show(const QString& caption, const QString& text, QMessageBox::Icon icon, const QString& name)
{
    QMessageBox box(icon, caption, text, QMessageBox::NoButton);
    box.setObjectName(name);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}
} // namespace

void showMessageBox(const QString& caption, const QString& text)
{
    show(caption, text, QMessageBox::NoIcon, QStringLiteral("NoticeBox"));
}

void showErrorBox(const QString& caption, const QString& text)
{
    show(caption, text, QMessageBox::Critical, QStringLiteral("ErrorBox"));
}
