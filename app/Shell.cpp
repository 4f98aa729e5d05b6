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
    from->hide();
    try {
        target->PrepareShow();
    } catch (...) {
        // The target cannot be shown: stay where the student was, and let the error be reported.
        from->show();
        throw;
    }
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
