#pragma once

#include "webview/host/DocumentView.h"

#include <QScopeGuard>

#include <chrono>

// The time the page a step leaves is given to answer at each of the view's two looks, for the
// steps that leave a page holding its process for good on purpose: the view ends it after a
// second rather than after its own 8 seconds. Only for those steps: a page that is merely slow to
// answer, on a loaded machine, would be ended sooner as well.
inline constexpr std::chrono::milliseconds HeldPageWait{500};

// The view waits HeldPageWait for a page left until the returned guard goes, then as before.
[[nodiscard]] inline auto shortenHeldPageWait(DocumentView* view)
{
    const std::chrono::milliseconds before = view->leftPageWait();
    view->setLeftPageWait(HeldPageWait);
    return qScopeGuard([view, before] { view->setLeftPageWait(before); });
}
