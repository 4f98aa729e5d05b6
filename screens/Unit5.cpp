#include "screens/Unit5.h"

#include "app/Shell.h"
#include "lectures/LectureCatalogue.h"
#include "screens/Pictures.h"
#include "screens/Unit1.h"
#include "screens/Unit6.h"
#include "toolkit/Colors.h"

using namespace Qt::StringLiterals;

TForm5* Form5 = nullptr;

TForm5::TForm5() : TForm(u"Лекции, Лабораторные"_s, QRect(217, 193, 642, 640))
{
    QWidget* client = Client();

    Panel1 = new TPanel(client, Colors::InactiveCaption);
    Panel1->setObjectName(u"Panel1"_s);
    Panel1->resize(Panel1->width(), 65);
    SetAlign(Panel1, Align::Bottom);

    TreeView1 = new TTreeView(client);
    TreeView1->setObjectName(u"TreeView1"_s);
    TreeView1->resize(225, TreeView1->height());
    TreeView1->setIndentation(19);
    QPalette treePalette = TreeView1->palette();
    treePalette.setColor(QPalette::Base, Colors::InactiveCaption);
    TreeView1->setPalette(treePalette);
    QTreeWidgetItem* parent = nullptr;
    for (const LectureEntry& entry : LectureCatalogue::Entries()) {
        const QString text = QString::fromUtf16(entry.text);
        QTreeWidgetItem* item =
            entry.level == 0 ? new QTreeWidgetItem(TreeView1, {text}) : new QTreeWidgetItem(parent, {text});
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        if (entry.level == 0)
            parent = item;
    }
    SetAlign(TreeView1, Align::Left);

    WebBrowser1 = new TWebBrowser(client);
    WebBrowser1->setObjectName(u"WebBrowser1"_s);
    SetAlign(WebBrowser1, Align::Client);

    SpeedButton4 = NewSpeedButton(Panel1, "SpeedButton4", {8, 0, 121, 41}, u"Вернуться"_s);
    SpeedButton5 = NewSpeedButton(Panel1, "SpeedButton5", {136, 8, 49, 25}, QString());
    SpeedButton5->SetGlyph(QPixmap(Pictures::HandLeft), Colors::Olive, u"Назад"_s);
    SpeedButton6 = NewSpeedButton(Panel1, "SpeedButton6", {192, 8, 49, 25}, QString());
    SpeedButton6->SetGlyph(QPixmap(Pictures::HandRight), Colors::Olive, u"Вперёд"_s);
    SpeedButton7 = NewSpeedButton(Panel1, "SpeedButton7", {256, 8, 105, 33}, u"Тестовые занятие"_s);

    OnEvent(TreeView1, &TTreeView::Clicked, this, &TForm5::TreeView1Click);
    OnEvent(SpeedButton4, &TSpeedButton::clicked, this, &TForm5::SpeedButton4Click);
    OnEvent(SpeedButton5, &TSpeedButton::clicked, this, &TForm5::SpeedButton5Click);
    OnEvent(SpeedButton6, &TSpeedButton::clicked, this, &TForm5::SpeedButton6Click);
    OnEvent(SpeedButton7, &TSpeedButton::clicked, this, &TForm5::SpeedButton7Click);
}

void TForm5::PrepareShow()
{
    if (WebBrowser1->HasEngine())
        return;
    WebBrowser1->EnsureEngine();
    WebBrowser1->Backend()->Warm();
}

// The tree has handled the click already: whatever node is selected now is the one to open,
// wherever in the tree the click landed.
void TForm5::TreeView1Click()
{
    const int position = TreeView1->SelectedAbsoluteIndex();
    if (position < 0)
        return;
    WebBrowser1->Navigate(DocumentPath(position));
}

void TForm5::SpeedButton4Click()
{
    SwitchTo(this, Form1);
}

void TForm5::SpeedButton5Click()
{
    WebBrowser1->GoBack();
}

void TForm5::SpeedButton6Click()
{
    WebBrowser1->GoForward();
}

void TForm5::SpeedButton7Click()
{
    SwitchTo(this, Form6);
}
