#include "webview/host/DocumentView.h"
