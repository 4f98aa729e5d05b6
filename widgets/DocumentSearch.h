#pragma once

#include <QObject>
#include <QPointer>

class DocumentView;
class FindBar;
class QBoxLayout;
class QWidget;

// Finding a word in the document on view: the find bar under it, made when first asked for, and
// the search in the view. A new document is searched for the bar's word while the bar is open.
class DocumentSearch : public QObject
{
    Q_OBJECT
public:
    // The bar goes at the end of place; the focus goes back to host when the bar closes.
    DocumentSearch(QWidget* host, QBoxLayout* place);

    // The view once the engine is there; until then every search finds nothing.
    void setView(DocumentView* view);

    // Opens the bar and gives it the focus.
    void showBar();
    void closeBar();
    // From match to match of the bar's word, or the bar opened while it has none.
    void findNext();
    void findPrevious();
    FindBar* bar() const { return m_bar; }

    // A new document is on view.
    void documentLoaded();

signals:
    // A search ended: the current match, counted from 1, and the number of matches.
    void found(int current, int count);

private:
    void find(bool backward);
    void search(const QString& text, bool backward);
    void showFound(const QString& text, int current, int count);

    QWidget* m_host;
    QBoxLayout* m_place;
    QPointer<DocumentView> m_view;
    FindBar* m_bar = nullptr;
};
