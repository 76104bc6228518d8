#include "open_dialogs.h"

#include <algorithm>
#include <vector>

namespace morvel::gtk {
namespace {

// Window thread only, like every dialog.
std::vector<OpenDialog*>& running() {
  static std::vector<OpenDialog*> dialogs;
  return dialogs;
}

}  // namespace

OpenDialog::OpenDialog(std::function<void()> close) : close_(std::move(close)) {
  running().push_back(this);
}

OpenDialog::~OpenDialog() { std::erase(running(), this); }

void closeOpenDialogs() {
  // Innermost first; closing one may end the loop of another.
  const std::vector<OpenDialog*> dialogs = running();
  for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it) {
    if (std::find(running().begin(), running().end(), *it) != running().end()) (*it)->close();
  }
}

}  // namespace morvel::gtk
