#include "app/Shell.h"

#include "app/Application.h"
#include "toolkit/MessageBoxes.h"

namespace {
NoticeFunction& NoticeOverride()
{
    static NoticeFunction notice;
    return notice;
}
} // namespace

void SwitchTo(TForm* from, TForm* target)
{
    // Whatever the target needs before it appears is made while the student still sees the
    // screen he is on; if that fails, he stays there and the error is reported.
    target->PrepareShow();
    from->hide();
    target->show();
    target->raise();
    target->activateWindow();
}

void CloseMain()
{
    if (TForm* main = Application->MainForm())
        main->close();
}

void EndProgram()
{
    Application->Terminate();
}

void ShowNotice(const QString& text)
{
    if (NoticeOverride())
        NoticeOverride()(text);
    else
        ShowMessageBox(Application->Title(), text);
}

NoticeFunction SetNoticeFunction(NoticeFunction notice)
{
    NoticeFunction previous = std::move(NoticeOverride());
    NoticeOverride() = std::move(notice);
    return previous;
}
