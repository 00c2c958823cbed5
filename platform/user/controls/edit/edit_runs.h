// A row's text split into bidirectional runs in visual order, each measured.
#pragma once

#include "platform/user/controls/edit/edit_state.h"

#include <string>
#include <vector>

namespace talix::user::controls::edit {

struct Run {
  size_t start = 0;  // in the row's text
  size_t length = 0;
  bool rtl = false;
  int x = 0;  // from the row's left end
  int width = 0;
  std::vector<int> prefix;  // prefix[k]: width of the run's first k characters
};

std::vector<Run> RunsOf(const EditState& s, const std::u16string& text);

}  // namespace talix::user::controls::edit
