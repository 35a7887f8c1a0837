/*
 * Keeps the one installed page and gives it out only while the platform is Web, checked at each
 * request.
 */
#include "platform/host/browser_page.h"

#include "platform/base/application.h"

namespace kelt {

namespace {

std::shared_ptr<BrowserPage> installed;

}  // namespace

BrowserPage* BrowserPage::instance() { return Application::platform() == Platform::Web ? installed.get() : nullptr; }

void BrowserPage::Install(std::shared_ptr<BrowserPage> page) { installed = std::move(page); }

}  // namespace kelt
