/*
 * Passes both calls on unchanged to the hosting page's object, and drops them when there is no
 * such object, so callers need not test for a browser.
 */
#include "ui/web/chinese_input_web_gl.h"

#include "platform/host/browser_page.h"

namespace kelt {

void ChineseInputWebGL::InputShow(Text QuorlName, Text InputID, Text text, Text fontsize, Text indexStr,
                                  Text inputRectStr) {
  if (BrowserPage* const page = BrowserPage::instance()) {
    page->InputShow(QuorlName, InputID, text, fontsize, indexStr, inputRectStr);
  }
}

void ChineseInputWebGL::InputRemove(Text InputID) {
  if (BrowserPage* const page = BrowserPage::instance()) page->InputRemove(InputID);
}

}  // namespace kelt
