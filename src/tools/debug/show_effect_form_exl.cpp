/*
 * Splits a comma-separated row into pairs when the component starts: "a,n,b,m" becomes "a,n" and
 * "b,m".
 */
#include "tools/debug/show_effect_form_exl.h"

#include "platform/base/text.h"

namespace kelt {

void ShowEffectFormExl::Start() {
  if (all.ends_with(' ')) all.pop_back();
  const std::vector<std::string> names = text::Split(all, ',');
  // A last name without a partner is dropped.
  for (size_t node = 1; node < names.size(); node += 2) effectAndNode.push_back(names[node - 1] + "," + names[node]);
}

}  // namespace kelt
