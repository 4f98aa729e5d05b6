#include "webview/Printout.h"

#include "webview/CoursePage.h"

#include <QPrinter>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The least room a page of the document leaves for its text, each way, inside the printer's
// margins; less, and the page size the document sets gives way to the paper chosen. A column
// this wide still holds a few words a line.
constexpr double MinimumTextRoomMm = 30;

// Whether a page size of the document's own (its @page rules, in any stylesheet, also inside
// @media print) is smaller than minimum each way, in CSS pixels; if so, the program's print style
// sets it aside for this printout: the page takes the paper chosen. Runs in the program's own
// script world: the documents' scripts stay off.
const QString PageSizeCheck = uR"((function (minimum) {
    var perUnit = {px: 1, in: 96, cm: 96 / 2.54, mm: 96 / 25.4, q: 96 / 101.6, pt: 96 / 72, pc: 16};
    var named = /^(auto|portrait|landscape|a[345]|b[45]|jis-b[45]|letter|legal|ledger)$/;
    function tooSmall(size) {
        var lengths = [];
        var words = size.trim().toLowerCase().split(/\s+/);
        for (var i = 0; i < words.length; ++i) {
            if (words[i] === '' || named.test(words[i]))
                continue;
            var length = /^([0-9]*\.?[0-9]+)([a-z]+)$/.exec(words[i]);
            // A length in units of the font or of the window is no size of paper.
            if (!length || !(length[2] in perUnit))
                return true;
            lengths.push(parseFloat(length[1]) * perUnit[length[2]]);
        }
        return lengths.some(function (pixels) { return pixels < minimum; });
    }
    var small = false;
    function look(rules) {
        for (var i = 0; rules && i < rules.length; ++i) {
            var rule = rules[i];
            if (rule.type === CSSRule.PAGE_RULE && tooSmall(rule.style.getPropertyValue('size')))
                small = true;
            try {
                look(rule.cssRules);
                if (rule.styleSheet)
                    look(rule.styleSheet.cssRules);
            } catch (e) {}
        }
    }
    for (var i = 0; i < document.styleSheets.length; ++i) {
        try { look(document.styleSheets[i].cssRules); } catch (e) {}
    }
    if (small) {
        var style = document.createElement('style');
        style.textContent = '@page { size: auto !important; }';
        // Last in the document, so that it comes after every rule of the document's own.
        document.documentElement.appendChild(style);
    }
    return small;
}))"_s;

} // namespace

Printout::Printout(const CourseRules& rules, const QUrl& document, QPrinter* printer, QObject* parent)
    : QObject(parent), m_view(new QWebEngineView), m_page(new CoursePage(m_view)), m_printer(printer)
{
    m_page->rules() = rules;
    m_view->setPage(m_page);
    connect(m_page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        if (m_started)
            return;
        if (!ok) {
            finish(false);
            return;
        }
        m_started = true;
        const QMarginsF margins = m_printer->pageLayout().margins(QPageLayout::Millimeter);
        const double minimumMm =
            MinimumTextRoomMm + std::max(margins.left() + margins.right(), margins.top() + margins.bottom());
        m_page->runJavaScript(PageSizeCheck + u"(%1)"_s.arg(minimumMm * 96 / 25.4),
                              QWebEngineScript::ApplicationWorld, [this](const QVariant&) {
                                  // The engine answers also from the page's destructor.
                                  if (!m_finished)
                                      print();
                              });
    });
    connect(m_page, &QWebEnginePage::pdfPrintingFinished, this,
            [this](const QString&, bool ok) { finish(ok); });
    connect(m_view, &QWebEngineView::printFinished, this, &Printout::finish);
    m_page->open(document);
}

Printout::~Printout()
{
    // The engine's answers for this page go with it; any that come from its destructor find the
    // printout ended.
    m_finished = true;
    disconnect(m_page, nullptr, this, nullptr);
    disconnect(m_view, nullptr, this, nullptr);
    delete m_view;
}

void Printout::print()
{
    if (m_printer->outputFormat() == QPrinter::PdfFormat && !m_printer->outputFileName().isEmpty()) {
        // To a file the engine writes the PDF itself, with its text as text; through the printer
        // every page would become a picture.
        m_page->printToPdf(m_printer->outputFileName(), m_printer->pageLayout(), m_printer->pageRanges());
    } else {
        m_view->print(m_printer);
    }
}

void Printout::finish(bool ok)
{
    if (std::exchange(m_finished, true))
        return;
    emit finished(ok);
}
