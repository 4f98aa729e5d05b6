#include "shell/Shell.h"

#include "shell/Application.h"
#include "widgets/MessageBoxes.h"

namespace {
NoticeFunction& noticeOverride()
{
    static NoticeFunction notice;
    return notice;
}
} // namespace

void switchTo(ScreenWindow* from, ScreenWindow* target)
{
    // Whatever the target needs before it appears is made while the student still sees the
    // screen he is on; if that fails, he stays there and the error is reported.
    target->prepareShow();
    from->hide();
    target->show();
    target->raise();
    target->activateWindow();
}

void closeMain()
{
    if (ScreenWindow* main = Application::instance()->mainScreen())
        main->close();
}

void endProgram()
{
    Application::instance()->endProgram();
}

void showNotice(const QString& text)
{
    if (noticeOverride())
        noticeOverride()(text);
    else
        showMessageBox(Application::instance()->title(), text);
}

NoticeFunction setNoticeFunction(NoticeFunction notice)
{
    NoticeFunction previous = std::move(noticeOverride());
    noticeOverride() = std::move(notice);
    return previous;
}
